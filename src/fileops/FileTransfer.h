#pragma once
// Copying, moving, renaming and deleting a real file on a drive, with the questions of the file
// operation dialog (OperationQuestions); what the user is to be told comes back as an Outcome.
//
// A copy never harms the target it replaces: the data goes into a new file beside the target,
// which takes the target's name only once every byte has arrived and been flushed, so a copy
// that fails or is cancelled leaves an existing target as it was and no partial file behind.
// A move within one file system is a rename; across file systems it is such a copy, after which
// the source is deleted.

#include "common/Outcome.h"
#include "fileops/OperationQuestions.h"

#include <string>

namespace shelfmap {

// Bytes per read and write of a copy.
inline constexpr size_t kCopyBlock = 8193;

// What a copy or move came to.
enum class TransferResult {
    Done,
    Refused,    // the same file, or overwriting declined: nothing was touched
    Failed,     // "Copy Failed ..." (or, cancelled, nothing to say): the target is as it was
    SourceKept, // a move copied the file but could not delete the source
};

// The result, and what the user is told about it: "To and From are the same file!", "Copy
// Failed ...", "Copy Complete, but delete of original failed"; nothing when done, when the
// overwrite was declined (cancelled) or the copy cancelled.
struct TransferReport {
    TransferResult result = TransferResult::Done;
    Outcome outcome;
};

// Copies from to to (DOS paths on drives, or Linux paths). Refuses copying a file onto itself;
// asks before replacing an existing target; shows the progress dialog (Cancel stops it).
TransferReport CopyDriveFile(OperationQuestions& questions, const std::string& from, const std::string& to);

// Moves from to to: the same questions as a copy, then a rename, or, when the two are on
// different file systems (or the source is read-only), a copy and the deletion of the source.
TransferReport MoveDriveFile(OperationQuestions& questions, const std::string& from, const std::string& to);

// The same with real names (Long Names on): both files given by their exact Linux paths, the
// target also as the question about replacing it names it ("a:\OUT\Quarterly Report.docx").
// Names are Linux names here: "readme.txt" and README.TXT are two files. A copy keeps the
// source's mode bits and its access and modification times, as "cp -p" does; the copier owns
// it (so a set-user-ID or set-group-ID bit stays only where the owner or group is the same).
struct RealTransfer {
    std::string from;
    std::string to;
    std::string shownTarget;
};
TransferReport CopyRealFile(OperationQuestions& questions, const RealTransfer& transfer);
TransferReport MoveRealFile(OperationQuestions& questions, const RealTransfer& transfer);

// Deletes a file; failed with "Unable to complete operation" when it cannot be deleted.
Outcome DeleteDriveFile(const std::string& path);

// Renames a file within its directory; failed with "Unable to complete operation" when it cannot
// be renamed, for example because the new name exists. Both take drive paths or Linux paths (a
// Linux path names its file exactly).
Outcome RenameDriveFile(const std::string& from, const std::string& to);

} // namespace shelfmap
