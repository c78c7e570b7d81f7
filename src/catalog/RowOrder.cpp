#include "catalog/RowOrder.h"

#include "common/NameFold.h"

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
    return shelfmap::LoweredBytes(OrderedBytes(name, from));
}

// The ByName sort with long names: the keys are made from the folded names (for a name of ASCII
// alone the name itself, lowered as the keys are made), and names that agree that far are
// compared whole, folded first, then by their bytes (CompareNames).
void SortRowsByFoldedName(const Catalog& catalog, std::vector<const FileRecord*>& rows) {
    struct Keyed {
        uint64_t head;
        uint64_t next;
        std::string_view folded; // the name itself when it is ASCII alone
        const FileRecord* row;
    };
    std::vector<Keyed> keyed(rows.size());
    // The folded forms of the names that hold more than ASCII, one after the other, and where
    // each begins: a view into this text tells a folded form from a name of ASCII alone.
    std::string foldText;
    std::vector<std::pair<size_t, size_t>> foldOf; // row, where its folded form begins
    std::string folded;
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kAhead < rows.size()) __builtin_prefetch(rows[i + kAhead]);
        const std::string_view name = RecordName(catalog, *rows[i]);
        keyed[i] = Keyed{LoweredBytes(name, 0), LoweredBytes(name, 8), name, rows[i]};
        if (FoldName(name, folded)) {
            foldOf.emplace_back(i, foldText.size());
            foldText += folded;
        }
    }
    // The views are taken once the text no longer grows.
    for (size_t k = 0; k < foldOf.size(); ++k) {
        const size_t begin = foldOf[k].second;
        const size_t end = k + 1 < foldOf.size() ? foldOf[k + 1].second : foldText.size();
        Keyed& row = keyed[foldOf[k].first];
        row.folded = std::string_view(foldText).substr(begin, end - begin);
        row.head = LoweredBytes(row.folded, 0);
        row.next = LoweredBytes(row.folded, 8);
    }
    const char* const foldBegin = foldText.data();
    const char* const foldEnd = foldText.data() + foldText.size();
    const auto isFolded = [foldBegin, foldEnd](std::string_view text) {
        return !text.empty() && text.data() >= foldBegin && text.data() < foldEnd;
    };
    // The rows stay as small as in the byte sort. Two names of at most 16 bytes with the same
    // keys fold alike; the bytes then decide, which for ASCII names are at hand, and only names
    // beyond ASCII are looked up again.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.head != b.head) return a.head < b.head;
        if (a.next != b.next) return a.next < b.next;
        if (a.folded.size() > 16 || b.folded.size() > 16)
            if (const int order = CompareLowered(a.folded, b.folded); order != 0) return order < 0;
        if (!isFolded(a.folded) && !isFolded(b.folded)) return a.folded < b.folded;
        return RecordName(catalog, *a.row) < RecordName(catalog, *b.row);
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
