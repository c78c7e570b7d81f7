#include "fileops/FileOperations.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/Outcome.h"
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
Outcome Ready(const OperationContext& c) {
    if (!IsPlainRecordPath(*c.catalog, *c.record))
        return Outcome::Failure(LoadText(TextId::UnsafeRecordName), LoadText(TextId::ErrorCaption),
                                OutcomeTone::Error, true);
    return CheckDisk(*c.questions, c.drive, c.catalogLabel, *c.catalog, c.record);
}

Outcome InvalidNewName(const std::string& name) {
    return Outcome::Failure(LoadText(TextId::InvalidNewName) + name, LoadText(TextId::ProgramName),
                            OutcomeTone::Warning);
}

Outcome FileRenamed() {
    return Outcome::Success(LoadText(TextId::FileRenamed), LoadText(TextId::ProgramName));
}

bool LongNames(const OperationContext& c) {
    return c.catalog->longNames;
}

// The name the file goes by: its real name with Long Names on, else its DOS name.
std::string ShownName(const OperationContext& c) {
    return std::string(RecordName(*c.catalog, *c.record));
}

std::string SourceOf(const OperationContext& c) {
    return SourcePath(*c.catalog, c.drive, *c.record);
}
std::string TargetOf(const OperationContext& c) {
    return PathInDirectory(c.targetDirectory, ShownName(c));
}

// With Long Names on, the source and the target by their Linux paths: the target exactly under
// the file's real name, never a file whose DOS name that name would match.
RealTransfer RealPaths(const OperationContext& c) {
    return RealTransfer{RecordLinuxPath(*c.catalog, c.drive, *c.record), ExactLinuxPath(TargetOf(c)),
                        TargetOf(c)};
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
Outcome RenameReal(const OperationContext& c, const std::string& typed) {
    if (!CheckNewRealName(typed)) return InvalidNewName(typed);
    const std::string from = RecordLinuxPath(*c.catalog, c.drive, *c.record);
    // Never a bare name, which would be taken from the program's own working directory.
    const std::string to = from.empty() ? std::string() : from.substr(0, from.rfind('/') + 1) + typed;
    if (Outcome renamed = RenameDriveFile(from, to); !renamed.Succeeded()) return renamed;
    const std::string dosName = DosNameOfEntry(DirectoryOfPath(SourceOf(c)), typed);
    RenameFileRecord(*c.catalog, *c.record, dosName.empty() ? typed : dosName, typed);
    return FileRenamed();
}

} // namespace

Outcome DeleteOperation(const OperationContext& c, bool confirm) {
    if (Outcome ready = Ready(c); !ready.Succeeded()) return ready;
    const std::string path =
        LongNames(c) ? RecordLinuxPath(*c.catalog, c.drive, *c.record) : SourcePath(c.drive, *c.record);
    if (confirm && !c.questions->ConfirmDelete(ShownName(c))) return Outcome::Cancel();
    if (Outcome deleted = DeleteDriveFile(path); !deleted.Succeeded()) return deleted;
    ForgetFileRecord(*c.catalog, *c.record);
    return Outcome::Success();
}

Outcome RenameOperation(const OperationContext& c) {
    if (Outcome ready = Ready(c); !ready.Succeeded()) return ready;
    const std::string oldPath = SourcePath(c.drive, *c.record);
    const std::optional<std::string> typed = c.questions->AskNewName();
    if (!typed) return Outcome::Cancel();
    if (LongNames(c)) return RenameReal(c, *typed);
    std::string name;
    if (!CheckNewFileName(*typed, name)) return InvalidNewName(name);
    if (Outcome renamed = RenameDriveFile(oldPath, DirectoryOfPath(oldPath) + name); !renamed.Succeeded())
        return renamed;
    RenameFileRecord(*c.catalog, *c.record, name);
    return FileRenamed();
}

Outcome CopyOperation(const OperationContext& c) {
    if (Outcome ready = Ready(c); !ready.Succeeded()) return ready;
    if (LongNames(c)) return CopyRealFile(*c.questions, RealPaths(c)).outcome;
    return CopyDriveFile(*c.questions, SourcePath(c.drive, *c.record), TargetOf(c)).outcome;
}

Outcome MoveOperation(const OperationContext& c) {
    if (Outcome ready = Ready(c); !ready.Succeeded()) return ready;
    const TransferReport moved =
        LongNames(c) ? MoveRealFile(*c.questions, RealPaths(c))
                     : MoveDriveFile(*c.questions, SourcePath(c.drive, *c.record), TargetOf(c));
    if (moved.result != TransferResult::Done) return moved.outcome;
    ForgetFileRecord(*c.catalog, *c.record);
    return moved.outcome;
}

} // namespace shelfmap
