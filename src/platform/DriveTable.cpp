/*
 * Builds the table of drive letters from two sources, the user's settings entries and the system's
 * mount table, and can write a folder back to the settings as a new drive. The entries are read
 * first; the mount table is read only when they give no drive or ask for the mounts as well. Both
 * routes gather drives in a map keyed by lower-case letter, so a table comes out sorted with one
 * drive per letter. No table is kept here between calls, so a newly written drive appears only in
 * a table read afterwards.
 */
#include "platform/DriveTable.h"

#include "platform/MountTable.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace shelfmap {
namespace {

char LowerLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Blank text gives an empty string. Carriage returns count as blanks, so a value from a file with
// CRLF line ends compares cleanly.
std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerLetter(x) == LowerLetter(y);
           });
}

// Strictly below: "/media/x" is below "/media", while "/media", "/media/" and "/mediax/y" are not.
// The size test comes first and keeps the index into path in range.
bool IsBelow(std::string_view path, std::string_view dir) {
    return path.size() > dir.size() + 1 && path.substr(0, dir.size()) == dir && path[dir.size()] == '/';
}

std::filesystem::path HomeDirectory() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? std::filesystem::path(home) : std::filesystem::path();
}

DriveTable Sorted(std::map<char, Drive>&& drives) {
    DriveTable table;
    for (auto& [letter, drive] : drives)
        table.push_back(std::move(drive));
    return table;
}

} // namespace

DriveTable DrivesFromEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                             const std::filesystem::path& home) {
    std::map<char, Drive> drives;
    // Labels are held apart until all entries are read, because a label may stand before its
    // drive's entry.
    std::map<char, std::string> labels;
    for (const auto& [rawKey, rawValue] : entries) {
        const std::string key = Trim(rawKey);
        if (key.empty() || !IsLetter(key[0])) continue;
        const char letter = LowerLetter(key[0]);
        const std::string_view rest = std::string_view(key).substr(1);
        std::string value = Trim(rawValue);
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (EqualsIgnoringCase(rest, "label")) {
            labels[letter] = value;
            continue;
        }
        // "d" and "d:" pass; a longer key such as "Mounted", whose rest is "ounted", is dropped
        // here instead of becoming drive m.
        if (!rest.empty() && rest != ":") continue;
        std::filesystem::path root;
        if (value == "~") {
            root = home;
        } else if (value.rfind("~/", 0) == 0) {
            root = home.empty() ? std::filesystem::path() : home / value.substr(2);
        } else {
            root = value;
        }
        // An unset HOME leaves a "~" root empty, which is refused here too. The refusal precedes
        // the assignment, so an unusable later entry leaves an earlier drive of that letter in
        // place.
        if (!root.is_absolute()) continue;
        root = root.lexically_normal();
        // "/" has no relative part and stays as it is.
        if (!root.has_filename() && root.has_relative_path()) root = root.parent_path(); // "/x/" is "/x"
        drives[letter] = Drive{letter, root, {}, false};
    }
    for (auto& [letter, label] : labels) {
        // Looked up with find, since indexing the map would create a drive without a root for a
        // label that has no drive.
        auto it = drives.find(letter);
        if (it != drives.end()) it->second.label = label;
    }
    return Sorted(std::move(drives));
}

DriveTable DrivesFromMountTable(std::string_view mountTableText, std::string_view taken) {
    std::map<std::string, std::string> userMounts; // mount point -> type; a later mount hides an earlier one
    for (const MountEntry& entry : ParseMountTable(mountTableText)) {
        const std::string& point = entry.mountPoint;
        if (IsBelow(point, "/media") || IsBelow(point, "/run/media") || IsBelow(point, "/mnt")) {
            userMounts[point] = entry.type;
        }
    }
    std::map<char, Drive> drives;
    const auto isFree = [&](char letter) {
        return taken.find(letter) == std::string_view::npos && !drives.contains(letter);
    };
    // Gives the character after 'z' when no letter is left, so callers must compare the result
    // with 'z' before using it.
    const auto nextFree = [&](char from) {
        while (from <= 'z' && !isFree(from))
            ++from;
        return from;
    };
    // The root takes its letter before the other mounts. With c taken and a free it gets a, and
    // the first of the others starts looking from b.
    const char rootLetter = isFree('c') ? 'c' : nextFree('a');
    if (rootLetter <= 'z') drives[rootLetter] = Drive{rootLetter, "/", {}, true};
    char next = 'a';
    for (const auto& [point, type] : userMounts) {
        // Tested after the map is complete, so a virtual file system mounted over a disk hides
        // that disk instead of leaving it listed.
        if (IsVirtualFileSystem(type)) continue;
        // The search may restart at the letter just used, because isFree sees it in drives. With
        // nothing taken, three mounts get a, b and d.
        next = nextFree(next);
        if (next > 'z') break;
        drives[next] = Drive{next, point, {}, true};
    }
    return Sorted(std::move(drives));
}

bool OffersMountedDrives(const std::vector<std::pair<std::string, std::string>>& entries) {
    bool offered = false;
    for (const auto& [key, value] : entries)
        if (EqualsIgnoringCase(Trim(key), kMountedKey)) offered = Trim(value) == "1"; // the last one counts
    return offered;
}

DriveTable WithMountedDrives(DriveTable entryDrives, std::string_view mountTableText) {
    std::string taken;
    for (const Drive& drive : entryDrives)
        taken += drive.letter;
    std::map<char, Drive> drives;
    for (Drive& drive : DrivesFromMountTable(mountTableText, taken))
        drives[drive.letter] = std::move(drive);
    // The entries go in last, so they would win if a letter ever occurred in both.
    for (Drive& drive : entryDrives)
        drives[drive.letter] = std::move(drive);
    return Sorted(std::move(drives));
}

DriveTable ReadDriveTable() {
    const auto entries = GetPrivateProfileSection(kDrivesSection, SettingsFilePath());
    DriveTable table = DrivesFromEntries(entries, HomeDirectory());
    // Decided by usable drives, not by the presence of entries: a section holding only labels or
    // relative paths also falls back to the mounts.
    if (table.empty()) return DrivesFromMountTable(ReadSystemFile(SystemPlacesInUse().mountTable));
    if (OffersMountedDrives(entries))
        return WithMountedDrives(std::move(table), ReadSystemFile(SystemPlacesInUse().mountTable));
    return table;
}

FolderDrive AddFolderAsDrive(const std::filesystem::path& folder, const DriveTable& table) {
    std::error_code error;
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) return {};
    // Symbolic links are resolved on both sides of the comparison, so a folder reached through a
    // link is recognised as an existing drive.
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(folder, error);
    if (error) return {};
    for (const Drive& drive : table) {
        // Each root has its own error code: a drive whose root cannot be resolved is passed over
        // and does not stop the folder from being added.
        std::error_code rootError;
        const std::filesystem::path root = std::filesystem::weakly_canonical(drive.root, rootError);
        if (!rootError && root == wanted) return {FolderDrive::Outcome::Existing, drive.letter};
    }
    char letter = 'a';
    // Letters of mounted drives in the table count as used: with a, b and c present the folder
    // gets d.
    while (letter <= 'z' && std::ranges::any_of(table, [&](const Drive& d) { return d.letter == letter; }))
        ++letter;
    if (letter > 'z') return {FolderDrive::Outcome::NoLetter, 0};

    const std::filesystem::path file = SettingsFilePath();
    const auto entries = GetPrivateProfileSection(kDrivesSection, file);
    std::vector<std::pair<std::string, std::string>> written;
    // Until now the drives were the mounted file systems: they stay next to the new one.
    if (DrivesFromEntries(entries, HomeDirectory()).empty()) written.emplace_back(kMountedKey, "1");
    written.emplace_back(std::string(1, letter), wanted.string());
    if (!WritePrivateProfileStrings(kDrivesSection, written, file)) return {};
    return {FolderDrive::Outcome::Added, letter};
}

std::vector<std::string> DriveListEntries(const DriveTable& drives) {
    std::vector<std::string> entries;
    for (const Drive& drive : drives) {
        entries.push_back(std::string("[-") + drive.letter + "-] " + drive.root.string());
    }
    return entries;
}

std::string DriveTextOfListEntry(std::string_view entry) {
    // The length is tested before the characters are indexed. Only the first four are examined, so
    // "[-A-] /x" gives "a:" whatever path follows.
    if (entry.size() < 4 || entry.substr(0, 2) != "[-" || !IsLetter(entry[2]) || entry[3] != '-') return {};
    return std::string(1, LowerLetter(entry[2])) + ":";
}

} // namespace shelfmap
