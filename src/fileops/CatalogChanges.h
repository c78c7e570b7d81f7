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
// name: the new DOS name, which the record's field holds. realName: the name on disk, kept beside
// it when it differs (Long Names on); without it the file bears its DOS name on the disk.
void RenameFileRecord(Catalog& catalog, FileRecord& record, const std::string& name);
void RenameFileRecord(Catalog& catalog, FileRecord& record, const std::string& name,
                      const std::string& realName);

} // namespace shelfmap
