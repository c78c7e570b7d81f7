#pragma once
// What the file operations do to the catalog once the disk has changed: a deleted or moved file
// loses its record (an archive its members' records too), a renamed one takes its new name. The
// windows that show the record follow at once, and the catalog counts as changed, so that it is
// not left unsaved without the save question.

#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

void ForgetFileRecord(Catalog& catalog, FileRecord& record);
void RenameFileRecord(Catalog& catalog, FileRecord& record, const std::string& name);

} // namespace shelfmap
