#include "search/RecordFields.h"

#include <algorithm>
#include <cstring>

namespace shelfmap {

void SortRowsByName(const Catalog& catalog, std::vector<const FileRecord*>& rows) {
    if (catalog.longNames) {
        // Real names have no fixed width to copy; they are compared where they are stored.
        std::stable_sort(rows.begin(), rows.end(), [&catalog](const FileRecord* a, const FileRecord* b) {
            return NameView(catalog, *a) < NameView(catalog, *b);
        });
        return;
    }
    struct Keyed {
        unsigned char name[sizeof FileRecord::name]; // the name, NUL-filled to the field's end
        const FileRecord* row;
    };
    std::vector<Keyed> keyed(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string_view name = FieldView(rows[i]->name);
        std::memset(keyed[i].name, 0, sizeof keyed[i].name);
        std::memcpy(keyed[i].name, name.data(), name.size());
        keyed[i].row = rows[i];
    }
    // With NUL filling, comparing the whole fields orders exactly as the NUL-terminated names.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::memcmp(a.name, b.name, sizeof a.name) < 0;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].row;
}

} // namespace shelfmap
