// `shelfmap update`: catalogues a volume again, as Update Disk does: the disk is walked into a
// staging catalog and the volume's records are replaced only when the walk read everything. The
// volume keeps its number and its comment.
#include "catalog/Catalog.h"
#include "cli/CommandLineTool.h"
#include "cli/ToolCatalogChange.h"
#include "cli/ToolCommands.h"
#include "cli/ToolScanRun.h"
#include "cli/ToolSource.h"
#include "common/Texts.h"
#include "scan/UpdateVolume.h"
#include "scan/VolumeSource.h"

#include <filesystem>
#include <system_error>

namespace shelfmap {
namespace {} // namespace

int UpdateCommand(const ToolArguments& arguments, ToolContext& context) {
    const std::vector<std::string>& positional = arguments.positional;
    if (positional.size() < 2 || positional.size() > 3)
        return ToolUsageError(context, "give a catalog, a volume number and at most one drive or directory");
    const std::string& file = positional[0];
    uint16_t number = 0;
    if (!ParseVolumeArgument(positional[1], number))
        return ToolUsageError(context, "'" + positional[1] + "' is not a volume number (1 to 65535)");
    std::string givenLabel;
    if (const std::string problem = GivenLabel(arguments, givenLabel); !problem.empty())
        return ToolUsageError(context, problem);
    const OptionBlock options = ScanOptions(arguments);

    const int result = ChangeToolCatalog(context, file, MissingCatalog::Refused, [&](Catalog& catalog) {
        const VolumeRecord* volume = catalog.FindVolume(number);
        if (volume == nullptr) return ToolFailure(context, file + ": no volume " + std::to_string(number));
        const std::string catalogLabel = FieldText(volume->label);
        // Without SOURCE the disk is looked for where it was catalogued from: the folder or mount
        // point the volume was read from when the catalog knows it (and long names are on), else
        // the drive it was in.
        std::string source = positional.size() == 3 ? positional[2] : FieldText(volume->drive);
        const VolumeSource recorded =
            catalog.longNames ? catalog.Extensions().Source(*volume) : VolumeSource{};
        if (positional.size() == 2 && recorded.Known()) {
            std::error_code ec;
            if (!std::filesystem::is_directory(recorded.path, ec))
                return ToolFailure(context, file + ": volume " + std::to_string(number) + ": " +
                                                SourceGoneText(recorded) + " Give a drive or directory.");
            source = recorded.path;
            // A folder bears no label of its own: it is the volume's, unless --label gives one.
            if (recorded.IsFolder() && givenLabel.empty() && catalogLabel != LoadText(TextId::Unlabelled))
                givenLabel = catalogLabel;
        }
        if (source.empty())
            return ToolFailure(context, file + ": volume " + std::to_string(number) +
                                            " names no drive; give a drive or directory");

        std::string problem, diskLabel;
        const char letter = PrepareSourceDrive(source, givenLabel, problem);
        if (letter == 0 || !ReadSourceLabel(source, diskLabel, problem)) return ToolFailure(context, problem);
        // A different label is a different disk: its files must not replace the volume's.
        if (diskLabel != catalogLabel)
            return ToolFailure(context,
                               "label mismatch: catalog has " + catalogLabel + ", disk has " + diskLabel);

        UpdateOutcome outcome = UpdateOutcome::NoSuchVolume;
        std::string unread;
        RunToolScan(context, catalog, [&](ScanStatus& status) {
            VolumeScan scan{catalog, status, std::string{letter, ':'}, options, nullptr};
            outcome = UpdateVolume(scan, catalogLabel, number);
            unread = UnreadPlacesText(scan);
        });
        if (outcome == UpdateOutcome::Incomplete)
            return ToolFailure(context, source + ": " + LoadText(TextId::ErrorReadingDisk) +
                                            " (the disk could not be read to its end); volume " +
                                            std::to_string(number) + " is unchanged\n  " + unread);
        return kToolSuccess;
    });
    if (result != kToolSuccess) return result;
    context.out << LoadText(TextId::DiskPrefix) << number << " updated\n";
    return kToolSuccess;
}

} // namespace shelfmap
