#include "search/RecordFields.h"

#include <algorithm>
#include <cstring>

namespace shelfmap {

void SortRowsByName(std::vector<const FileRecord*>& rows) {
    struct Keyed {
        unsigned char name[sizeof FileRecord::name]; // the name, NUL-filled to the field's end
        const FileRecord* row;
    };
    std::vector<Keyed> keyed(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string_view name = NameView(*rows[i]);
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
