#pragma once
// What the catalog's windows and commands need of the window that holds the one catalog: the
// catalog itself, the title and the rebuild of the catalog window, the emptying of the catalog
// with every window that shows part of it, a place for the save question, and what a load tells
// (CatalogEvents). The frame implements it.

#include "catalog/CatalogFile.h"
#include "common/gui/WindowHost.h"

#include <functional>

namespace shelfmap {

class Catalog;

class CatalogHost : public WindowHost, public CatalogEvents {
public:
    virtual Catalog& GetCatalog() = 0;

    // The catalog window's title: the catalog's file name, or the new or merged view's title.
    virtual void SetCatalogTitle(const QString& title) = 0;
    // Rebuilds the catalog window's list (CatalogRefresh), whichever window has the focus.
    virtual void RefreshCatalogWindow() = 0;
    // Closes every window but the catalog window, empties the catalog and rebuilds the list.
    // The title stays as it is.
    virtual void EmptyCatalog() = 0;
    // The question asked before unsaved changes would be lost (Exit, closing the program);
    // answers whether the program may go on.
    virtual void SetSaveQuestion(std::function<bool()> askToSave) = 0;

protected:
    ~CatalogHost() override = default;
};

} // namespace shelfmap
