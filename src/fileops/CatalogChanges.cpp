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
    catalog.modified = true;
    catalog.NotifyFileRecordChanged(&record);
}

} // namespace shelfmap
