// `shelfmap add`: catalogues one volume into a catalog file, as Add Disk does with unlabelled
// disks permitted and quiet reporting, then saves the catalog as Save does.
#include "archives/ScanStatus.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogFolderLock.h"
#include "platform/DosDrives.h"
#include "platform/DosErrors.h"
#include "scan/DirectoryWalker.h"
#include "scan/LabelText.h"
#include "scan/VolumeLabel.h"
#include "cli/CommandLineTool.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "cli/ToolCommands.h"
#include "cli/ToolProgress.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include <unistd.h>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

constexpr int kIllegalVolumeNameText = 241; // "Illegal Volume Name"
constexpr int kUnlabelledText = 243;        // "[UnLabelled]"
constexpr int kErrorReadingDiskText = 245;  // "Error Reading Disk"
constexpr int kDiskText = 247;              // "Disk "
constexpr int kCatalogedText = 248;         // " cataloged"
constexpr int kPathNotFoundText = 1003;     // "Path not found"
// The text of the Add Volume dialog that warns of a label already in the catalog.
constexpr const char kDuplicateLabelText[] = "Duplicate Volume Label !";

// Nothing is reported while a command-line scan runs into a pipe or a file.
class QuietScanStatus final : public ScanStatus {
public:
    QuietScanStatus() { quiet = true; }
    void ShowStatus(const std::string&) override {}
};

// "a:" or "a:\" names a drive; anything else is a directory of the Linux file system.
bool NamesDrive(const std::string& source) {
    return (source.size() == 2 || (source.size() == 3 && source[2] == '\\')) &&
           std::isalpha(static_cast<unsigned char>(source[0])) && source[1] == ':';
}

// Sets up the drive the source stands for and answers its letter, or 0 with the problem in
// `problem`. A directory that is the root of a drive of the table is that drive; any other
// directory becomes a drive of its own, for this run only, at the first free letter. A label
// given with --label is that drive's label.
char PrepareDrive(const std::string& source, const std::string& label, std::string& problem) {
    DriveTable table = Drives();
    char letter = 0;
    if (NamesDrive(source)) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(source[0])));
        if (FindDrive(letter) == nullptr) {
            problem = "no drive " + source + " in the drive table (see the [Drives] section of SHELFMAP.INI)";
            return 0;
        }
    } else {
        std::error_code ec;
        const fs::path directory = fs::canonical(source, ec);
        if (ec || !fs::is_directory(directory, ec)) {
            problem = source + ": " + LoadText(kPathNotFoundText);
            return 0;
        }
        for (const Drive& drive : table) {
            std::error_code same;
            if (fs::equivalent(drive.root, directory, same)) letter = drive.letter;
        }
        if (letter == 0) {
            for (char c = 'a'; c <= 'z' && letter == 0; ++c)
                if (FindDrive(c) == nullptr) letter = c;
            if (letter == 0) {
                problem = source + ": every drive letter is in use";
                return 0;
            }
            Drive drive;
            drive.letter = letter;
            drive.root = directory;
            table.push_back(drive);
            std::sort(table.begin(), table.end(),
                      [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
        }
    }
    if (!label.empty()) {
        for (Drive& drive : table)
            if (drive.letter == letter) drive.label = label;
    }
    UseDriveTable(table);
    const std::string root = std::string{letter, ':', '\\'};
    if (DosChangeDriveAndDirectory(root) != 0) {
        problem = source + ": " + LoadText(kErrorReadingDiskText);
        return 0;
    }
    return letter;
}

} // namespace

int AddCommand(const ToolArguments& arguments, ToolContext& context) {
    if (arguments.positional.size() != 2)
        return ToolUsageError(context, "give a catalog and a drive or directory");
    const std::string& file = arguments.positional[0];
    const std::string& source = arguments.positional[1];
    std::string givenLabel;
    if (const auto it = arguments.values.find("label"); it != arguments.values.end()) {
        givenLabel = it->second;
        if (!IsLegalLabelText(givenLabel)) return ToolUsageError(context, LoadText(kIllegalVolumeNameText));
    }

    // The scan options: every archive kind unless switched off here.
    OptionBlock options;
    options.analyseZip = !arguments.Has("no-zip");
    options.analyseArc = !arguments.Has("no-arc");
    options.analyseArj = !arguments.Has("no-arj");
    options.analyseLzh = !arguments.Has("no-lzh");
    options.analysePak = !arguments.Has("no-pak");
    options.allowUnlabelled = true;
    options.reportQuiet = true;
    options.reportAuto = false;

    // Another add of the same catalog waits until this one has saved: both would read the old
    // file, and the later save would drop the volume of the earlier one.
    const CatalogFolderLock lock(file, [&context, &file] {
        context.err << "shelfmap: " << file << ": waiting for another program saving a catalog in its folder\n";
        context.err.flush();
    });

    Catalog catalog;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        if (!LoadToolCatalogs(catalog, {file}, context)) return kToolFailure;
    } else {
        catalog.fileName = file;
    }

    if (catalog.nextVolumeNumber == 0) return ToolFailure(context, file + ": " + LoadText(kNoFreeVolumeNumberText));

    std::string problem;
    const char letter = PrepareDrive(source, givenLabel, problem);
    if (letter == 0) return ToolFailure(context, problem);

    const VolumeLabelResult read = ReadVolumeLabel();
    std::string label;
    switch (read.state) {
    case VolumeLabelResult::State::Labelled:
        label = read.label.substr(0, 12);
        break;
    case VolumeLabelResult::State::Unlabelled:
        label = LoadText(kUnlabelledText);
        break;
    case VolumeLabelResult::State::ReadError:
        return ToolFailure(context, source + ": " + LoadText(kErrorReadingDiskText));
    }
    if (label != LoadText(kUnlabelledText) && !arguments.Has("allow-duplicate")) {
        for (const VolumeRecord& volume : catalog.Volumes()) {
            if (FieldText(volume.label) == label)
                return ToolFailure(context, "Volume Id: " + label + " " + kDuplicateLabelText +
                                                " (--allow-duplicate adds it all the same)");
        }
    }

    // On a terminal the scan shows how far it has come; the line is gone before anything else
    // is written.
    QuietScanStatus quietStatus;
    std::unique_ptr<TerminalScanStatus> progress;
    if (context.errIsTerminal)
        progress = std::make_unique<TerminalScanStatus>(catalog, context.err, TerminalWidth(STDERR_FILENO), [] {
            std::string directory;
            return DosGetCurrentDirectory(0, directory, true) == kDosOk ? directory : std::string();
        });
    ScanStatus& status = progress ? static_cast<ScanStatus&>(*progress) : quietStatus;
    if (progress) context.messages.SetBeforeMessage([&progress] { progress->Clear(); });
    VolumeScan scan{catalog, status, std::string{letter, ':'}, options, nullptr};
    const uint16_t number = CatalogVolume(scan, label, 0);
    if (progress) progress->Clear();
    context.messages.SetBeforeMessage({});
    catalog.modified = true;

    context.messages.SetSubject(file);
    const bool saved = SaveCatalog(catalog, file);
    context.messages.SetSubject({});
    if (!saved) return kToolFailure;
    context.out << LoadText(kDiskText) << number << LoadText(kCatalogedText) << '\n';
    return kToolSuccess;
}

} // namespace shelfmap
