#include "search/RecordFields.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace shelfmap {

namespace {

// Eight bytes of a name from `from` on, NUL-filled past its end, as a number that orders as the
// bytes do (the first byte the most significant).
uint64_t OrderedBytes(std::string_view name, size_t from) {
    uint64_t value = 0;
    for (size_t i = from; i < from + 8; ++i)
        value = value << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return value;
}

} // namespace

void SortRowsByName(const Catalog& catalog, std::vector<const FileRecord*>& rows) {
    // The names' first 16 bytes are copied beside their rows as two numbers, so that a comparison
    // is two number comparisons rather than a reach into records scattered over the catalog; only
    // names that agree that far (never a DOS name: it has at most 12 bytes) are compared whole.
    struct Keyed {
        uint64_t head;
        uint64_t next;
        std::string_view name;
        const FileRecord* row;
    };
    std::vector<Keyed> keyed(rows.size());
    // Rows found by a pass lie all over the catalog: each is asked for a few rows ahead, so that
    // their reads overlap rather than wait one after the other.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kAhead < rows.size()) __builtin_prefetch(rows[i + kAhead]);
        const std::string_view name = RecordName(catalog, *rows[i]);
        keyed[i] = Keyed{OrderedBytes(name, 0), OrderedBytes(name, 8), name, rows[i]};
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.next != b.next) return a.next < b.next;
        return a.name < b.name;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].row;
}

} // namespace shelfmap
