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
        // A new catalog that could not be saved where it is named is refused before a disk is read.
        if (const std::string problem = CatalogSaveProblem(file); !problem.empty())
            return ToolFailure(context, problem);
        catalog.fileName = file;
    } else if (!LoadToolCatalogs(catalog, {file}, context)) {
        return kToolFailure;
    }

    if (const int changed = change(catalog); changed != kToolSuccess) return changed;

    // The save's messages name the file themselves.
    return ToolOutcome(context, SaveCatalog(catalog, file)) ? kToolSuccess : kToolFailure;
}

} // namespace shelfmap
