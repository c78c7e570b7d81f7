#include "search/RecordFields.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace shelfmap {

void SortRowsByName(const Catalog& catalog, std::vector<const FileRecord*>& rows) {
    if (catalog.longNames) {
        // Real names have no fixed width: their first 16 bytes are copied beside their rows, and
        // only names that agree that far are compared whole, where they are stored.
        struct LongKeyed {
            unsigned char head[16]; // the name's first bytes, NUL-filled
            std::string_view name;
            const FileRecord* row;
        };
        std::vector<LongKeyed> keyed(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string_view name = RecordName(catalog, *rows[i]);
            std::memset(keyed[i].head, 0, sizeof keyed[i].head);
            std::memcpy(keyed[i].head, name.data(), std::min(name.size(), sizeof keyed[i].head));
            keyed[i].name = name;
            keyed[i].row = rows[i];
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const LongKeyed& a, const LongKeyed& b) {
            const int head = std::memcmp(a.head, b.head, sizeof a.head);
            return head != 0 ? head < 0 : a.name < b.name;
        });
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].row;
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
