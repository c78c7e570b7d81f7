#include "fileops/CatalogChanges.h"

#include "catalog/Catalog.h"

namespace shelfmap {

void ForgetFileRecord(Catalog& catalog, FileRecord& record) {
    if (IsArchiveKind(record.kind)) catalog.DeleteChildren(&record);
    catalog.DeleteFileRecord(&record);
    catalog.modified = true;
}

void RenameFileRecord(Catalog& catalog, FileRecord& record, const std::string& name) {
    RenameFileRecord(catalog, record, name, name);
}

void RenameFileRecord(Catalog& catalog, FileRecord& record, const std::string& name,
                      const std::string& realName) {
    SetField(record.name, name);
    // The file bears the new name on the disk now: a real name kept from before would still show
    // the old one. A real name the field holds as it is (an 8.3 name) is dropped, any other kept.
    catalog.Extensions().SetRealName(record, realName);
    catalog.modified = true;
    catalog.NotifyFileRecordChanged(&record);
}

} // namespace shelfmap
