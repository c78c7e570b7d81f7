#pragma once
// What the list windows need of the frame beyond the catalog: the sort orders and the display
// style chosen in the Options menu, and the catalog window, which dialogs that add volumes fill
// row by row.

#include "catalog/gui/CatalogHost.h"
#include "scan/DiskLines.h"
#include "search/SearchLines.h"
#include "views/CatalogLines.h"

namespace shelfmap {

class CatalogWindow;

class ViewHost : public CatalogHost {
public:
    virtual CatalogSortOrder CatalogOrder() const = 0;
    virtual DisplayStyle Style() const = 0;
    virtual DiskSortOrder DiskOrder() const = 0;
    virtual SearchSortOrder SearchOrder() const = 0;

    virtual CatalogWindow& GetCatalogWindow() const = 0;

protected:
    ~ViewHost() = default;
};

} // namespace shelfmap
