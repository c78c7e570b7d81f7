#pragma once
// The wrong-disk check every file operation makes first: is the disk in the drive the volume the
// catalog describes (its label matches the catalog's; a disk without label matches
// "[UnLabelled]"), and, when asked, is the file still where the catalog says? A wrong disk asks
// Retry or Cancel (OperationQuestions) until the right one is in or the user gives up; a missing
// file fails with its DOS error, for the caller to show. The current drive and its directory, and the checked
// drive's directory, are what they were whatever the outcome.

#include "common/Outcome.h"
#include "fileops/OperationQuestions.h"

#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

// The label of the disk in a drive as the check compares it: the volume label with its parts
// joined, "[UnLabelled]" when the disk has none, "** Error **" when the drive cannot be read.
std::string DiskLabelInDrive(const std::string& drive);

// drive: "a:"; catalogLabel: the volume's label in the catalog; lookUp: the record whose file must
// be found, or nullptr. Done when the operation may go on; cancelled when the user gave up on the
// wrong disk; failed with the DOS error's text (and a beep) when the file is not there.
Outcome CheckDisk(OperationQuestions& questions, const std::string& drive, const std::string& catalogLabel,
                  const FileRecord* lookUp);
// The same, the file looked up by the names the catalog shows: with Long Names on by its real
// path, a file with a real name of its own by that very name (another file whose DOS name it
// would match is not it).
Outcome CheckDisk(OperationQuestions& questions, const std::string& drive, const std::string& catalogLabel,
                  const Catalog& catalog, const FileRecord* lookUp);

} // namespace shelfmap
