/*
 * Composes the texts of the status bar afresh at each call and keeps no state. The selection text
 * stays empty without a selected file, and a catalog without a file name shows a title text
 * instead.
 */
#include "views/StatusText.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/Texts.h"
#include "common/TimeText.h"

namespace shelfmap {

StatusTexts ComposeStatus(const Catalog& catalog, int rows, const FileRecord* selected, int dateOrder) {
    StatusTexts texts;
    // Only a count of 1 takes the singular text; 0 goes with the plural.
    texts.rows =
        rows == 1 ? LoadText(TextId::StatusOneRow) : std::to_string(rows) + LoadText(TextId::StatusRows);
    if (selected != nullptr)
        texts.selection = std::to_string(RecordSize(catalog, *selected)) + LoadText(TextId::StatusBytes) +
                          "  " + DateText(selected->stamp, dateOrder) + "  " + TimeText(selected->stamp);
    // The name without its folders: the catalog window's title carries the whole path already.
    if (catalog.fileName.empty()) {
        texts.catalog = LoadText(catalog.merged ? TextId::MergedCatalogTitle : TextId::NewCatalogTitle);
    } else {
        // For "lists/photos.cat" the slash is at 5, so the text starts at 6.
        const size_t slash = catalog.fileName.find_last_of('/');
        texts.catalog = slash == std::string::npos ? catalog.fileName : catalog.fileName.substr(slash + 1);
    }
    if (catalog.modified) texts.catalog += LoadText(TextId::StatusModified);
    return texts;
}

} // namespace shelfmap
