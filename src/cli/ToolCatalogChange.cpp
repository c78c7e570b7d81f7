#include "cli/ToolCatalogChange.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogFolderLock.h"
#include "cli/CommandLineTool.h"

#include <filesystem>
#include <system_error>

namespace shelfmap {

int ChangeToolCatalog(ToolContext& context, const std::string& file, MissingCatalog missing,
                      const std::function<int(Catalog&)>& change) {
    const CatalogFolderLock lock(file, [&context, &file] {
        context.err << "shelfmap: " << file
                    << ": waiting for another program saving a catalog in its folder\n";
        context.err.flush();
    });

    Catalog catalog;
    std::error_code ec;
    if (missing == MissingCatalog::StartsEmpty && !std::filesystem::exists(file, ec)) {
        catalog.fileName = file;
    } else if (!LoadToolCatalogs(catalog, {file}, context)) {
        return kToolFailure;
    }

    if (const int changed = change(catalog); changed != kToolSuccess) return changed;

    context.messages.SetSubject(file);
    const bool saved = SaveCatalog(catalog, file);
    context.messages.SetSubject({});
    return saved ? kToolSuccess : kToolFailure;
}

} // namespace shelfmap
