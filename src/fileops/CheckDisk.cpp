/*
 * Compares the label of the disk in a drive with the catalog's, asking until they match or the
 * user gives up, then looks for a record's file when given one. Both CheckDisk forms settle the
 * label at the drive's root before they enter the file's directory. They differ in the lookup: a
 * DOS find, or lstat on the Linux path when long names are on.
 */
#include "fileops/CheckDisk.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/FileNames.h"
#include "common/Outcome.h"
#include "common/Texts.h"
#include "fileops/OperationPaths.h"
#include "platform/DosDrives.h"
#include "platform/DosErrors.h"
#include "platform/DosFind.h"
#include "platform/DosNames.h"

#include <sys/stat.h>

namespace shelfmap {
namespace {

constexpr uint8_t kVolumeAttribute = 0x08;
constexpr uint8_t kAnyFileAttributes = 0x37; // read-only, hidden, system, directory, archive

} // namespace

std::string DiskLabelInDrive(const std::string& drive) {
    std::string label = "** Error **";
    DosFindData found;
    const int code = DosFindFirst(drive + "\\*.*", kVolumeAttribute, found);
    if (code == 0) {
        label = found.name;
    } else if (code == 18) {
        // DOS error 18, no more files: the search ran but met no label entry. Other codes keep the
        // error text.
        label = "[UnLabelled]";
    } else if (const Drive* set = drive.empty() ? nullptr : FindDrive(drive[0]); set != nullptr) {
        // A drive whose folder is gone says which folder, rather than an error without a cause.
        struct stat info {};
        // Returned at once, so the message does not pass through JoinVolumeLabel as the labels do.
        if (::stat(set->root.c_str(), &info) != 0) return set->root.string() + " not found";
    }
    JoinVolumeLabel(label);
    return label;
}

namespace {

// Waits for the disk bearing the catalog's label: false when the user gives up.
bool RightDiskIn(OperationQuestions& questions, const std::string& drive, const std::string& catalogLabel) {
    for (;;) {
        // Read anew on each turn, as the disk may have been changed while the question stood.
        const std::string diskLabel = DiskLabelInDrive(drive);
        if (diskLabel == catalogLabel) break;
        const std::string text =
            LoadText(TextId::CatalogLabel) + catalogLabel + "\r\n" + LoadText(TextId::DiskLabel) + diskLabel;
        if (!questions.RetryWrongDisk(text)) return false;
    }
    return true;
}

} // namespace

Outcome CheckDisk(OperationQuestions& questions, const std::string& drive, const std::string& catalogLabel,
                  const FileRecord* lookUp) {
    const KeepCurrentPlace keep(drive.empty() ? 0 : drive[0]);
    DosChangeDriveAndDirectory(drive + "\\");
    if (!RightDiskIn(questions, drive, catalogLabel)) return Outcome::Cancel();
    if (lookUp == nullptr) return Outcome::Success();
    int code =
        DosChangeDirectory(drive + (lookUp->parentId != 0 ? DirectoryPath(*lookUp) : std::string("\\")));
    DosFindData found;
    // No backslash follows the drive, so the search runs in the directory just entered: a: and
    // X.TXT give a:X.TXT.
    if (code == 0) code = DosFindFirst(drive + FieldText(lookUp->name), kAnyFileAttributes, found);
    // The find takes * and ? as a pattern: what it found must be the very name.
    if (code == 0 && DosUpper(found.name) != DosUpper(FieldText(lookUp->name))) code = 2;
    if (code == 0) return Outcome::Success();
    // A search without a match ends with 18; it is reported as 2, file not found, like a name that
    // differs.
    return DosErrorOutcome(code == 18 ? 2 : code);
}

Outcome CheckDisk(OperationQuestions& questions, const std::string& drive, const std::string& catalogLabel,
                  const Catalog& catalog, const FileRecord* lookUp) {
    if (!catalog.longNames) return CheckDisk(questions, drive, catalogLabel, lookUp);
    const KeepCurrentPlace keep(drive.empty() ? 0 : drive[0]);
    DosChangeDriveAndDirectory(drive + "\\");
    if (!RightDiskIn(questions, drive, catalogLabel)) return Outcome::Cancel();
    if (lookUp == nullptr) return Outcome::Success();
    int code = DosChangeDirectory(
        drive + (lookUp->parentId != 0 ? RecordDriveDirectory(catalog, *lookUp) : std::string("\\")));
    if (code == 0) {
        const std::string linuxPath = RecordLinuxPath(catalog, drive, *lookUp);
        struct stat status {};
        // lstat does not follow a symbolic link, so a link whose target is gone still counts as
        // found. An empty path counts as missing.
        if (linuxPath.empty() || lstat(linuxPath.c_str(), &status) != 0) code = 2;
    }
    if (code == 0) return Outcome::Success();
    return DosErrorOutcome(code);
}

} // namespace shelfmap
