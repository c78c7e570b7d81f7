#include "fileops/FileOperations.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "fileops/CatalogChanges.h"
#include "fileops/CheckDisk.h"
#include "fileops/FileTransfer.h"
#include "fileops/OperationPaths.h"
#include "platform/DosFind.h"

namespace shelfmap {
namespace {

// The record's paths are built only from plain names, and the disk must be the right one with
// the file where the catalog has it.
bool Ready(const OperationContext& c) {
    if (!IsPlainRecordPath(*c.catalog, *c.record)) {
        MessageBeep();
        ShowMessage(c.owner, LoadText(TextId::UnsafeRecordName), LoadText(TextId::ErrorCaption), MB_ICONSTOP);
        return false;
    }
    return CheckDisk(c.owner, c.drive, c.catalogLabel, *c.catalog, c.record);
}

bool LongNames(const OperationContext& c) { return c.catalog->longNames; }

// The name the file goes by: its real name with Long Names on, else its DOS name.
std::string ShownName(const OperationContext& c) { return std::string(RecordName(*c.catalog, *c.record)); }

std::string SourceOf(const OperationContext& c) { return SourcePath(*c.catalog, c.drive, *c.record); }
std::string TargetOf(const OperationContext& c) { return PathInDirectory(c.targetDirectory, ShownName(c)); }

// With Long Names on, the source and the target by their Linux paths: the target exactly under
// the file's real name, never a file whose DOS name that name would match.
RealTransfer RealPaths(const OperationContext& c) {
    return RealTransfer{RecordLinuxPath(*c.catalog, c.drive, *c.record), ExactLinuxPath(TargetOf(c)), TargetOf(c)};
}

// The DOS name the drive gives an entry of a directory (a drive path), found by its real name;
// empty when it has none.
std::string DosNameOfEntry(const std::string& directory, const std::string& realName) {
    DosFindData found;
    constexpr uint8_t kAnyEntry = 0x37;
    for (int code = DosFindFirst(PathInDirectory(directory, "*.*"), kAnyEntry, found); code == 0;
         code = DosFindNext(found))
        if (found.realName == realName) return found.name;
    return {};
}

// Rename with Long Names on: the name as typed, on disk and in the catalog, beside the DOS name
// the drive gives it now.
bool RenameReal(const OperationContext& c, const std::string& typed) {
    if (!CheckNewRealName(typed)) {
        ShowMessage(c.owner, LoadText(TextId::InvalidNewName) + typed, LoadText(TextId::ProgramName), MB_ICONEXCLAMATION);
        return false;
    }
    const std::string from = RecordLinuxPath(*c.catalog, c.drive, *c.record);
    // Never a bare name, which would be taken from the program's own working directory.
    const std::string to = from.empty() ? std::string() : from.substr(0, from.rfind('/') + 1) + typed;
    if (!RenameDriveFile(c.owner, from, to)) return false;
    const std::string dosName = DosNameOfEntry(DirectoryOfPath(SourceOf(c)), typed);
    RenameFileRecord(*c.catalog, *c.record, dosName.empty() ? typed : dosName, typed);
    ShowMessage(c.owner, LoadText(TextId::FileRenamed), LoadText(TextId::ProgramName), MB_ICONINFORMATION);
    return true;
}

} // namespace

bool DeleteOperation(const OperationContext& c, bool confirm) {
    if (!Ready(c)) return false;
    const std::string path = LongNames(c) ? RecordLinuxPath(*c.catalog, c.drive, *c.record) : SourcePath(c.drive, *c.record);
    if (confirm &&
        ShowMessage(c.owner, ShownName(c), LoadText(TextId::ConfirmDeleteCaption), MB_OKCANCEL | MB_ICONHAND) != IDOK)
        return false;
    if (!DeleteDriveFile(c.owner, path)) return false;
    ForgetFileRecord(*c.catalog, *c.record);
    return true;
}

bool RenameOperation(const OperationContext& c, const std::function<std::optional<std::string>()>& askNewName) {
    if (!Ready(c)) return false;
    const std::string oldPath = SourcePath(c.drive, *c.record);
    const std::optional<std::string> typed = askNewName();
    if (!typed) return false;
    if (LongNames(c)) return RenameReal(c, *typed);
    std::string name;
    if (!CheckNewFileName(*typed, name)) {
        ShowMessage(c.owner, LoadText(TextId::InvalidNewName) + name, LoadText(TextId::ProgramName), MB_ICONEXCLAMATION);
        return false;
    }
    if (!RenameDriveFile(c.owner, oldPath, DirectoryOfPath(oldPath) + name)) return false;
    RenameFileRecord(*c.catalog, *c.record, name);
    ShowMessage(c.owner, LoadText(TextId::FileRenamed), LoadText(TextId::ProgramName), MB_ICONINFORMATION);
    return true;
}

bool CopyOperation(const OperationContext& c) {
    if (!Ready(c)) return false;
    if (LongNames(c)) return CopyRealFile(c.owner, RealPaths(c)) == TransferResult::Done;
    return CopyDriveFile(c.owner, SourcePath(c.drive, *c.record), TargetOf(c)) == TransferResult::Done;
}

bool MoveOperation(const OperationContext& c) {
    if (!Ready(c)) return false;
    const TransferResult moved = LongNames(c) ? MoveRealFile(c.owner, RealPaths(c))
                                              : MoveDriveFile(c.owner, SourcePath(c.drive, *c.record), TargetOf(c));
    if (moved != TransferResult::Done) return false;
    ForgetFileRecord(*c.catalog, *c.record);
    return true;
}

} // namespace shelfmap
