/*
 * Finds the label of a mounted file system by joining two sources: the mount table gives the
 * device mounted at a folder, and the label directory holds one entry per label that leads to a
 * device. FileSystemLabelAt runs the whole path: it reads the table as text, parses it into
 * entries, picks the device and compares it with each label entry. Both file locations come from
 * one shared SystemPlaces object, looked up anew on each call, so a change to it affects the next
 * lookup. Failures along the way end in an empty result, not an exception or error code.
 */
#include "platform/MountTable.h"

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

namespace shelfmap {
namespace {

// Undoes the octal escapes the kernel writes for blanks, tabs, newlines and backslashes.
std::string UnescapeMountField(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string_view::npos) {
                // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a blank. The decoded character is
                // not scanned again, so "\134040" becomes the text "\040" and not a blank.
                out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// udev writes characters that are unsafe in a file name as \xNN.
std::string UnescapeUdevName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const int high = HexValue(name[i + 2]);
            const int low = HexValue(name[i + 3]);
            if (high >= 0 && low >= 0) {
                // "\x20" gives 2 * 16 + 0 = 32, a blank.
                out += static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

bool SameDevice(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec1, ec2;
    const auto ca = std::filesystem::weakly_canonical(a, ec1);
    const auto cb = std::filesystem::weakly_canonical(b, ec2);
    // Resolving links is enough when a label entry is a link to the device's own path. Two
    // separate nodes of one device differ here, so the device numbers decide below.
    if (!ec1 && !ec2 && ca == cb) return true;
    struct stat sa {
    }, sb{};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && S_ISBLK(sa.st_mode) &&
           S_ISBLK(sb.st_mode) && sa.st_rdev == sb.st_rdev;
}

} // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text) {
    std::vector<MountEntry> entries;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        // Fields are split before their escapes are undone; the other way round, a blank in a
        // mount point would cut it in two. Lines with fewer than three fields are skipped.
        if (!(fields >> device >> mountPoint >> type)) continue;
        entries.push_back({UnescapeMountField(device), UnescapeMountField(mountPoint), type});
    }
    return entries;
}

bool IsVirtualFileSystem(std::string_view type) {
    static constexpr std::array<std::string_view, 25> kVirtual = {
        "proc",    "sysfs",     "cgroup",          "cgroup2",     "tmpfs",    "devtmpfs", "devpts",
        "mqueue",  "debugfs",   "tracefs",         "securityfs",  "pstore",   "bpf",      "configfs",
        "fusectl", "hugetlbfs", "autofs",          "binfmt_misc", "efivarfs", "ramfs",    "rpc_pipefs",
        "nsfs",    "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    // Whole names are compared, so a "fuse." type not listed here counts as a real file system.
    for (std::string_view v : kVirtual) {
        if (type == v) return true;
    }
    return false;
}

SystemPlaces& SystemPlacesInUse() {
    static SystemPlaces places;
    return places;
}

std::string ReadSystemFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FileSystemLabelAt(const std::filesystem::path& dir) {
    const SystemPlaces& places = SystemPlacesInUse();
    std::error_code ec;
    const auto wanted = std::filesystem::weakly_canonical(dir, ec);
    if (ec) return {};
    std::string device;
    for (const MountEntry& entry : ParseMountTable(ReadSystemFile(places.mountTable))) {
        // A later mount at the same place hides the earlier one.
        if (std::filesystem::path(entry.mountPoint) == wanted) device = entry.device;
    }
    // Sources such as "tmpfs" are not device paths and have no label to look for.
    if (device.empty() || device.front() != '/') return {};
    for (auto it = std::filesystem::directory_iterator(places.labelDirectory, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (SameDevice(it->path(), device)) return UnescapeUdevName(it->path().filename().string());
    }
    return {};
}

} // namespace shelfmap
