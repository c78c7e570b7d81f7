// `shelfmap add`: catalogues one volume into a catalog file, as Add Disk does with unlabelled
// disks permitted and quiet reporting, then saves the catalog as Save does.
#include "catalog/Catalog.h"
#include "cli/CommandLineTool.h"
#include "cli/ToolCatalogChange.h"
#include "cli/ToolCommands.h"
#include "cli/ToolScanRun.h"
#include "cli/ToolSource.h"
#include "common/Texts.h"
#include "scan/AddDiskSteps.h"
#include "scan/DirectoryWalker.h"

#include <optional>

namespace shelfmap {
namespace {

// The text of the Add Volume dialog that warns of a label already in the catalog.
constexpr const char kDuplicateLabelText[] = "Duplicate Volume Label !";

} // namespace

int AddCommand(const ToolArguments& arguments, ToolContext& context) {
    if (arguments.positional.size() != 2)
        return ToolUsageError(context, "give a catalog and a drive or directory");
    const std::string& file = arguments.positional[0];
    const std::string& source = arguments.positional[1];
    std::string givenLabel;
    if (const std::string problem = GivenLabel(arguments, givenLabel); !problem.empty())
        return ToolUsageError(context, problem);
    const OptionBlock options = ScanOptions(arguments);

    // Another add of the same catalog waits until this one has saved: both would read the old
    // file, and the later save would drop the volume of the earlier one.
    uint16_t number = 0;
    std::string unread;
    const auto addVolume = [&](Catalog& catalog) {
        if (catalog.nextVolumeNumber == 0)
            return ToolFailure(context, file + ": " + LoadText(TextId::NoFreeVolumeNumber));

        std::string problem, label;
        const char letter = PrepareSourceDrive(source, givenLabel, problem);
        if (letter == 0) return ToolFailure(context, problem);
        // Every file of the machine is a scan of hours and a catalog of gigabytes: only on purpose.
        if (const std::optional<int64_t> used = WholeSystemUsedBytes(letter); used && !arguments.Has("yes")) {
            const std::string question = WholeSystemQuestion(*used);
            if (context.answers == nullptr)
                return ToolFailure(context, source + ": " + question.substr(0, question.rfind(" Continue?")) +
                                                " Give --yes to go on.");
            if (!AskOnTerminal(context, question))
                return ToolFailure(context, source + ": nothing was added");
        }
        if (!ReadSourceLabel(source, label, problem)) return ToolFailure(context, problem);
        if (label != UnlabelledText() && !arguments.Has("allow-duplicate")) {
            for (const VolumeRecord& volume : catalog.Volumes()) {
                if (FieldText(volume.label) == label)
                    return ToolFailure(context, "Volume Id: " + (givenLabel.empty() ? label : givenLabel) +
                                                    " " + kDuplicateLabelText +
                                                    " (--allow-duplicate adds it all the same)");
            }
        }

        bool rootUnread = false;
        RunToolScan(context, catalog, [&](ScanStatus& status) {
            VolumeScan scan{catalog, status, std::string{letter, ':'}, options, nullptr};
            number = CatalogVolume(scan, label, 0);
            // The label as typed is the volume's name with real names ("Photos été"); the volume
            // record keeps the disk's form of it ("PHOTOS _T_").
            if (const VolumeRecord* volume = catalog.FindVolume(number);
                volume != nullptr && !givenLabel.empty())
                catalog.Extensions().SetRealLabel(*volume, givenLabel);
            unread = UnreadPlacesText(scan);
            rootUnread = scan.rootUnread;
        });
        // Nothing of a disk whose root cannot be listed was read: an empty volume would only
        // pretend it was catalogued.
        if (rootUnread)
            return ToolFailure(context, source + ": cannot be read; nothing was added\n  " + unread);
        catalog.modified = true;
        return kToolSuccess;
    };
    // The file takes the new volume at its end when it can: the volume is all the command adds.
    const int result =
        ChangeToolCatalog(context, file, MissingCatalog::StartsEmpty, addVolume, CatalogChange::AddsVolumes);
    if (result != kToolSuccess) return result;
    context.out << CatalogedText(number) << '\n';
    // The volume is kept with what could be read; the run says what is missing, and fails.
    if (!unread.empty())
        return ToolFailure(context, source + ": " + unread + "\n  (disk " + std::to_string(number) +
                                        " was added without them)");
    return kToolSuccess;
}

} // namespace shelfmap
