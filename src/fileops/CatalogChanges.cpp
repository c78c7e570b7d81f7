#include "fileops/CatalogChanges.h"

#include "catalog/Catalog.h"

namespace shelfmap {

void ForgetFileRecord(Catalog& catalog, FileRecord& record) {
    if (IsArchiveKind(record.kind)) catalog.DeleteChildren(&record);
    catalog.DeleteFileRecord(&record);
    catalog.modified = true;
}

void RenameFileRecord(Catalog& catalog, FileRecord& record, const std::string& name) {
    SetField(record.name, name);
    // The file bears the new name on the disk now: a real name kept from before would still show
    // the old one. The new name, an 8.3 name, is what the field holds, so this drops it.
    catalog.Extensions().SetRealName(record, name);
    catalog.modified = true;
    catalog.NotifyFileRecordChanged(&record);
}

} // namespace shelfmap
