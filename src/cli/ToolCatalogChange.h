#pragma once
// How a command that changes a catalog file goes about it (`add`, `update`, `delete`, `renumber`,
// `comment`): the catalog's folder is locked from reading the file to the rename of its save, so
// that two changes of one catalog take turns instead of the later save dropping what the earlier
// one did; the file is replaced only by a complete save, and not at all when the change is
// refused.

#include "cli/ToolCommands.h"

#include <functional>
#include <string>

namespace shelfmap {

enum class MissingCatalog {
    Refused,     // the file must exist (LoadCatalog reports that it does not)
    StartsEmpty, // a file that does not exist is made
};

// What the change does to the catalog.
enum class CatalogChange {
    Any,
    // It only adds volumes (with their files) behind the catalog's: with Long Names on, a file
    // that can take an append (catalog/CatalogAppend.h) is read without its files, and the new
    // records are written at its end instead of the whole catalog into a new file. The change
    // then sees the catalog's volumes and comments but no file record of it (fileCount 0).
    AddsVolumes,
};

// Locks the folder of file, loads the file (or starts an empty catalog of that name), lets
// change change the catalog and saves it when change answers kToolSuccess. Anything else change
// answers is passed back with the file untouched; so is kToolFailure when the load or the save
// fails, or when another program changed or made the file meanwhile (a save over it would drop
// what that program wrote; reported on the error stream). A damaged file is changed only with
// --accept-damaged (context.acceptDamaged): the save then writes what could be read over it.
int ChangeToolCatalog(ToolContext& context, const std::string& file, MissingCatalog missing,
                      const std::function<int(Catalog&)>& change, CatalogChange kind = CatalogChange::Any);

} // namespace shelfmap
