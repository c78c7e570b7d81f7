#include "cli/ToolCatalogChange.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogAppend.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogFolderLock.h"
#include "cli/CommandLineTool.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace shelfmap {

int ChangeToolCatalog(ToolContext& context, const std::string& file, MissingCatalog missing,
                      const std::function<int(Catalog&)>& change, CatalogChange kind) {
    const CatalogFolderLock lock(file, [&context, &file] {
        context.err << "shelfmap: " << file
                    << ": waiting for another program saving a catalog in its folder\n";
        context.err.flush();
    });

    auto loaded = std::make_unique<Catalog>();
    std::error_code ec;
    const bool startsEmpty = missing == MissingCatalog::StartsEmpty && !std::filesystem::exists(file, ec);
    // With Long Names off the catalog is loaded and saved whole, as it always was.
    CatalogAppend append;
    const bool mayAppend = !startsEmpty && kind == CatalogChange::AddsVolumes && context.longNames;
    const bool appending = mayAppend && append.Begin(*loaded, file);
    if (mayAppend && !appending) loaded = std::make_unique<Catalog>(); // what Begin read is no catalog
    Catalog& catalog = *loaded;
    if (appending) {
        catalog.longNames = context.longNames;
        catalog.fileName = file;
    } else if (startsEmpty) {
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
    return ToolOutcome(context, appending ? append.Finish(catalog) : SaveCatalog(catalog, file))
               ? kToolSuccess
               : kToolFailure;
}

} // namespace shelfmap
