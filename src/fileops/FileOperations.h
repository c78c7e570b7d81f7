#pragma once
// Delete, Rename, Copy and Move of the file operation dialog, each from the wrong-disk check to
// the catalog brought in line with the disk. The dialog hands in what it shows (the drive the
// volume is in now, the volume's label in the catalog, the target directory) and the answers to
// the questions on the way (OperationQuestions). Each operation answers its outcome: the dialog
// shows its text and closes itself when it is done; anything else leaves it open (a refusal, a
// failure, a No).

#include "common/Outcome.h"
#include "fileops/OperationQuestions.h"

#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

struct OperationContext {
    OperationQuestions* questions = nullptr;
    Catalog* catalog = nullptr;
    FileRecord* record = nullptr;
    std::string drive;           // "a:": where the volume is now
    std::string catalogLabel;    // the volume's label in the catalog
    std::string targetDirectory; // where Copy and Move put the file
};

// Delete: after the check, asks "Confirm Delete" with the file's name when confirm is set.
Outcome DeleteOperation(const OperationContext& context, bool confirm);
// Rename: after the check, asks the new name (nothing: the user cancelled); done with "File
// Renamed".
Outcome RenameOperation(const OperationContext& context);
Outcome CopyOperation(const OperationContext& context);
Outcome MoveOperation(const OperationContext& context);

} // namespace shelfmap
