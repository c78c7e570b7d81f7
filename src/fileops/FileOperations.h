#pragma once
// Delete, Rename, Copy and Move of the file operation dialog, each from the wrong-disk check to
// the catalog brought in line with the disk. The dialog hands in what it shows (the drive the
// volume is in now, the volume's label in the catalog, the target directory) and closes itself
// when an operation answers true; false leaves it open (a refusal, a failure, a No).

#include "common/MessageBox.h"

#include <functional>
#include <optional>
#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

struct OperationContext {
    OwnerWindow owner = nullptr;
    Catalog* catalog = nullptr;
    FileRecord* record = nullptr;
    std::string drive;           // "a:": where the volume is now
    std::string catalogLabel;    // the volume's label in the catalog
    std::string targetDirectory; // where Copy and Move put the file
};

// Delete: after the check, asks "Confirm Delete" with the file's name when confirm is set.
bool DeleteOperation(const OperationContext& context, bool confirm);
// Rename: after the check, askNewName gives the new name (nothing: the user cancelled).
bool RenameOperation(const OperationContext& context, const std::function<std::optional<std::string>()>& askNewName);
bool CopyOperation(const OperationContext& context);
bool MoveOperation(const OperationContext& context);

} // namespace shelfmap
