#pragma once
// What the list windows need of the frame beyond the catalog: the sort orders and the display
// style chosen in the Options menu, the catalog window, which dialogs that add volumes fill row
// by row, and the archive windows that disk and search windows open.

#include "catalog/gui/CatalogHost.h"
#include "search/SearchLines.h"
#include "views/CatalogLines.h"
#include "views/DiskLines.h"

namespace shelfmap {

class CatalogWindow;
struct FileRecord;

class ViewHost : public CatalogHost {
public:
    virtual CatalogSortOrder CatalogOrder() const = 0;
    virtual DisplayStyle Style() const = 0;
    virtual DiskSortOrder DiskOrder() const = 0;
    virtual SearchSortOrder SearchOrder() const = 0;

    virtual CatalogWindow& GetCatalogWindow() const = 0;

    // Archive Internals: the window that lists the archive's members, after closing any window
    // that bears its title. Nothing until the search windows are installed.
    virtual void OpenArchiveWindow(const FileRecord& archive) = 0;

    // Process File: the file operation dialog for a record of the catalog, modal. Whether it is
    // installed decides whether the windows answer the command at all.
    virtual bool FileOperationsInstalled() const = 0;
    virtual void OpenFileOperation(const FileRecord& record) = 0;

protected:
    ~ViewHost() = default;
};

} // namespace shelfmap
