/*
 * Gets the source of a scan ready and reads its options. PrepareSourceDrive turns a drive name or
 * a directory into a drive letter, puts a given label into the drive table and makes the drive's
 * root the current directory. GivenLabel checks the label text that can be passed to it. The drive
 * table and the current directory are shared state, changed for the whole process. Problems are
 * handed back as text, not written here.
 */
#include "cli/ToolSource.h"

#include "common/Texts.h"
#include "common/Utf8Text.h"
#include "platform/DosDrives.h"
#include "scan/LabelText.h"
#include "scan/VolumeLabel.h"
#include "scan/VolumeSource.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

// "a:" or "a:\" names a drive; anything else is a directory of the Linux file system.
bool NamesDrive(const std::string& source) {
    // The size is tested first, so the characters read afterwards exist. "a:\DOCS" is longer than
    // 3 characters and so counts as a directory. The cast is needed because isalpha is undefined
    // for negative char values.
    return (source.size() == 2 || (source.size() == 3 && source[2] == '\\')) &&
           std::isalpha(static_cast<unsigned char>(source[0])) && source[1] == ':';
}

// The letter of the drive a directory is set up as (scan/VolumeSource.h); 0 with the problem when
// the directory is missing or every letter is taken.
char DirectoryDrive(const std::string& source, std::string& problem) {
    // The system's reason, as ls would give it: "No such file or directory", "Not a directory".
    std::error_code ec;
    // canonical fails when the path does not exist, and it resolves symbolic links, so a link and
    // its target give the same directory.
    const fs::path directory = fs::canonical(source, ec);
    if (ec) {
        problem = source + ": " + ec.message();
        return 0;
    }
    // A plain file gets past canonical, and is_directory then answers false without setting ec.
    // The "Not a directory" text is therefore made from ENOTDIR.
    if (!fs::is_directory(directory, ec)) {
        problem = source + ": " + std::error_code(ENOTDIR, std::generic_category()).message();
        return 0;
    }
    return DriveForDirectory(directory.string(), std::string(), problem);
}

} // namespace

char PrepareSourceDrive(const std::string& source, const std::string& label, std::string& problem) {
    char letter = 0;
    if (NamesDrive(source)) {
        // Lower case, so "A:" and "a:" find the same drive.
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(source[0])));
        if (FindDrive(letter) == nullptr) {
            problem = "no drive " + source + " in the drive table (see the [Drives] section of SHELFMAP.INI)";
            return 0;
        }
    } else {
        letter = DirectoryDrive(source, problem);
        if (letter == 0) return 0;
    }
    // Read only now, after DirectoryDrive may have set up a drive. The label is changed in this
    // copy and takes effect through UseDriveTable; an empty label leaves the drive's own alone.
    DriveTable table = Drives();
    if (!label.empty()) {
        for (Drive& drive : table)
            if (drive.letter == letter) drive.label = label;
    }
    UseDriveTable(table);
    const std::string root = std::string{letter, ':', '\\'};
    if (DosChangeDriveAndDirectory(root) != 0) {
        // A drive whose folder is gone says which folder; anything else is the disk's error.
        const Drive* drive = FindDrive(letter);
        std::error_code ec;
        if (drive != nullptr && !fs::exists(drive->root, ec))
            problem = drive->root.string() + " not found (the folder of drive " + source + ")";
        else
            problem = source + ": " + LoadText(TextId::ErrorReadingDisk);
        return 0;
    }
    return letter;
}

bool ReadSourceLabel(const std::string& source, std::string& label, std::string& problem) {
    const VolumeLabelResult read = ReadVolumeLabel();
    switch (read.state) {
    case VolumeLabelResult::State::Labelled:
        // Longer labels are cut to their first 12 bytes; shorter ones stay whole.
        label = read.label.substr(0, 12);
        return true;
    case VolumeLabelResult::State::Unlabelled:
        label = LoadText(TextId::Unlabelled);
        return true;
    case VolumeLabelResult::State::ReadError:
        break;
    }
    problem = source + ": " + LoadText(TextId::ErrorReadingDisk);
    return false;
}

std::string GivenLabel(const ToolArguments& arguments, std::string& label) {
    // Cleared first, so an empty answer with an empty label can mean that the option was not
    // given.
    label.clear();
    const auto it = arguments.values.find("label");
    if (it == arguments.values.end()) return {};
    // Checked before the length, whose message quotes the label: control characters never reach
    // the terminal that way.
    if (HoldsControlCharacter(it->second)) return LoadText(TextId::LabelControlCharacter);
    if (const size_t characters = CharacterCount(it->second); characters > kLabelTextMax)
        return "a label has at most " + std::to_string(kLabelTextMax) + " characters, '" + it->second +
               "' has " + std::to_string(characters);
    if (!IsLegalLabelText(it->second)) return LoadText(TextId::IllegalVolumeName);
    label = it->second;
    return {};
}

OptionBlock ScanOptions(const ToolArguments& arguments) {
    OptionBlock options;
    options.analyseZip = !arguments.Has("no-zip");
    options.analyseArc = !arguments.Has("no-arc");
    options.analyseArj = !arguments.Has("no-arj");
    options.analyseLzh = !arguments.Has("no-lzh");
    options.analysePak = !arguments.Has("no-pak");
    // These three are fixed; no argument changes them.
    options.allowUnlabelled = true;
    options.reportQuiet = true;
    options.reportAuto = false;
    return options;
}

} // namespace shelfmap
