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
    const bool startsEmpty = missing == MissingCatalog::StartsEmpty && !std::filesystem::exists(file, ec);
    if (startsEmpty) {
        // A new catalog that could not be saved where it is named is refused before a disk is read.
        if (const std::string problem = CatalogSaveProblem(file); !problem.empty())
            return ToolFailure(context, problem);
        catalog.fileName = file;
    } else if (!LoadToolCatalogs(catalog, {file}, context)) {
        return kToolFailure;
    }

    if (const int changed = change(catalog); changed != kToolSuccess) return changed;

    // The desktop takes no folder lock: it may have saved the file while the change ran. It asks
    // before a save over changes another program made; nobody can be asked here, so the file
    // keeps them and the change is not saved.
    if (startsEmpty ? StampOfFile(file).Known() : CatalogFileChangedSince(catalog, file))
        return ToolFailure(
            context,
            file + (startsEmpty ? ": was made by another program" : ": was changed by another program") +
                " while this command ran; nothing was saved (run the command again)");
    // The save's messages name the file themselves.
    return ToolOutcome(context, SaveCatalog(catalog, file)) ? kToolSuccess : kToolFailure;
}

} // namespace shelfmap
