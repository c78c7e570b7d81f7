#include "fileops/FileOperations.h"

#include "catalog/Catalog.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "fileops/CatalogChanges.h"
#include "fileops/CheckDisk.h"
#include "fileops/FileTransfer.h"
#include "fileops/OperationPaths.h"
#include "fileops/OperationTexts.h"

namespace shelfmap {
namespace {

// The record's paths are built only from plain names, and the disk must be the right one with
// the file where the catalog has it.
bool Ready(const OperationContext& c) {
    if (!IsPlainRecordPath(*c.record)) {
        MessageBeep();
        ShowMessage(c.owner, LoadText(kUnsafeRecordText), LoadText(kErrorCaption), MB_ICONSTOP);
        return false;
    }
    return CheckDisk(c.owner, c.drive, c.catalogLabel, c.record);
}

std::string TargetOf(const OperationContext& c) { return PathInDirectory(c.targetDirectory, FieldText(c.record->name)); }

} // namespace

bool DeleteOperation(const OperationContext& c, bool confirm) {
    if (!Ready(c)) return false;
    const std::string path = SourcePath(c.drive, *c.record);
    if (confirm && ShowMessage(c.owner, FieldText(c.record->name), LoadText(kConfirmDeleteCaption),
                               MB_OKCANCEL | MB_ICONHAND) != IDOK)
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
    std::string name;
    if (!CheckNewFileName(*typed, name)) {
        ShowMessage(c.owner, LoadText(kInvalidNewNameText) + name, LoadText(kProgramNameCaption), MB_ICONEXCLAMATION);
        return false;
    }
    if (!RenameDriveFile(c.owner, oldPath, DirectoryOfPath(oldPath) + name)) return false;
    RenameFileRecord(*c.catalog, *c.record, name);
    ShowMessage(c.owner, LoadText(kFileRenamedText), LoadText(kProgramNameCaption), MB_ICONINFORMATION);
    return true;
}

bool CopyOperation(const OperationContext& c) {
    if (!Ready(c)) return false;
    return CopyDriveFile(c.owner, SourcePath(c.drive, *c.record), TargetOf(c)) == TransferResult::Done;
}

bool MoveOperation(const OperationContext& c) {
    if (!Ready(c)) return false;
    if (MoveDriveFile(c.owner, SourcePath(c.drive, *c.record), TargetOf(c)) != TransferResult::Done) return false;
    ForgetFileRecord(*c.catalog, *c.record);
    return true;
}

} // namespace shelfmap
