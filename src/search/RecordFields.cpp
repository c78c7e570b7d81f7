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

// The same of the name with its ASCII capitals as small letters (CompareLowered's order).
uint64_t LoweredBytes(std::string_view name, size_t from) {
    uint64_t value = 0;
    for (size_t i = from; i < from + 8; ++i)
        value = value << 8 | (i < name.size() ? LoweredByte(static_cast<unsigned char>(name[i])) : 0u);
    return value;
}

// The ByName sort with long names: the keys are made from the folded names (for a name of ASCII
// alone the name itself, lowered as the keys are made), and names that agree that far are
// compared whole, folded first, then by their bytes (CompareNames).
void SortRowsByFoldedName(const Catalog& catalog, std::vector<const FileRecord*>& rows) {
    struct Keyed {
        uint64_t head;
        uint64_t next;
        std::string_view folded;
        std::string_view name;
        const FileRecord* row;
    };
    std::vector<Keyed> keyed(rows.size());
    std::vector<std::string> folds; // the folded forms of the names that hold more than ASCII
    std::vector<size_t> foldOf;     // which rows they belong to
    std::string folded;
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kAhead < rows.size()) __builtin_prefetch(rows[i + kAhead]);
        const std::string_view name = RecordName(catalog, *rows[i]);
        keyed[i] = Keyed{LoweredBytes(name, 0), LoweredBytes(name, 8), name, name, rows[i]};
        if (FoldName(name, folded)) {
            folds.push_back(folded);
            foldOf.push_back(i);
        }
    }
    // The views are taken once the vector no longer grows.
    for (size_t k = 0; k < folds.size(); ++k) {
        Keyed& row = keyed[foldOf[k]];
        row.folded = folds[k];
        row.head = LoweredBytes(row.folded, 0);
        row.next = LoweredBytes(row.folded, 8);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.next != b.next) return a.next < b.next;
        if (const int order = CompareLowered(a.folded, b.folded); order != 0) return order < 0;
        return a.name < b.name;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].row;
}

} // namespace

void SortRowsByName(const Catalog& catalog, std::vector<const FileRecord*>& rows) {
    if (catalog.longNames) {
        SortRowsByFoldedName(catalog, rows);
        return;
    }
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
