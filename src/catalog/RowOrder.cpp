#include "catalog/RowOrder.h"

#include "common/NameFold.h"
#include "containers/BulkMemory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace shelfmap {

namespace {

// Eight bytes of a name from `from` on, NUL-filled past its end, as a number that orders as the
// bytes do (the first byte the most significant).
uint64_t OrderedBytes(std::string_view name, size_t from) {
    if constexpr (std::endian::native == std::endian::little) {
        if (from + 8 <= name.size()) {
            uint64_t bytes = 0;
            std::memcpy(&bytes, name.data() + from, 8);
            return __builtin_bswap64(bytes);
        }
    }
    uint64_t value = 0;
    for (size_t i = from; i < from + 8; ++i)
        value = value << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return value;
}

// The same of the name with its ASCII capitals as small letters (CompareLowered's order).
uint64_t LoweredBytes(std::string_view name, size_t from) {
    return shelfmap::LoweredBytes(OrderedBytes(name, from));
}

// A row of the name sort: sixteen bytes of its name's order text from some depth on
// (OrderedBytes), the length of that text, and where the row stood before the sort, which orders
// rows whose names compare equal.
struct KeyedRow {
    uint64_t head;
    uint64_t next;
    uint32_t index;
    uint32_t length;
};

struct KeyFirst {
    bool operator()(const KeyedRow& a, const KeyedRow& b) const {
        if (a.head != b.head) return a.head < b.head;
        if (a.next != b.next) return a.next < b.next;
        return a.index < b.index;
    }
};

// The name sort: rows ordered by keys of sixteen bytes of the text that orders their names (the
// name, or its folded form with long names), then the rows whose keys agree by the next sixteen
// bytes of the same texts, and so on; only rows whose texts agree to their ends are compared
// whole, by CompareShownNames, the order's one definition. A key orders its rows as that
// definition does: the bytes past a text's end count as 0, which is never more than the byte
// another text has there, and it has been compared up to there. Rows the definition calls
// equal keep their order, as in a stable sort.
class NameSort {
public:
    explicit NameSort(const Catalog& catalog) : catalog_(catalog) {}

    void Sort(std::vector<const FileRecord*>& rows) {
        const size_t n = rows.size();
        // Blocks of huge pages: a million rows fill some 50 MB, which in pages of 4 KiB would be
        // twelve thousand page faults.
        rows_ = AllocateBulkArray<const FileRecord*>(n);
        texts_ = AllocateBulkArray<std::string_view>(n);
        keyed_ = AllocateBulkArray<KeyedRow>(n);
        std::copy(rows.begin(), rows.end(), rows_.get());
        // Rows found by a pass lie all over the catalog: each is asked for a few rows ahead, so
        // that their reads overlap rather than wait one after the other.
        constexpr size_t kAhead = 16;
        std::string folded;
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(rows_[i + kAhead]);
            const std::string_view name = RecordName(catalog_, *rows_[i]);
            texts_[i] = name;
            if (catalog_.longNames && FoldName(name, folded)) {
                foldOf_.emplace_back(i, foldText_.size());
                foldText_ += folded;
            }
        }
        // The views of the folded forms are taken once their text no longer grows.
        for (size_t k = 0; k < foldOf_.size(); ++k) {
            const size_t begin = foldOf_[k].second;
            const size_t end = k + 1 < foldOf_.size() ? foldOf_[k + 1].second : foldText_.size();
            texts_[foldOf_[k].first] = std::string_view(foldText_).substr(begin, end - begin);
        }
        for (size_t i = 0; i < n; ++i) {
            keyed_[i].index = static_cast<uint32_t>(i);
            keyed_[i].length = static_cast<uint32_t>(std::min<size_t>(texts_[i].size(), UINT32_MAX));
            SetKey(keyed_[i], 0);
        }
        SortFrom(keyed_.get(), keyed_.get() + n, 0);
        for (size_t i = 0; i < n; ++i)
            rows[i] = rows_[keyed_[i].index];
    }

private:
    static constexpr size_t kKeyBytes = 16;

    void SetKey(KeyedRow& row, size_t depth) const {
        const std::string_view text = texts_[row.index];
        if (catalog_.longNames) {
            row.head = LoweredBytes(text, depth);
            row.next = LoweredBytes(text, depth + 8);
        } else {
            row.head = OrderedBytes(text, depth);
            row.next = OrderedBytes(text, depth + 8);
        }
    }

    // Sorts rows whose texts agree on their first `depth` bytes.
    void SortFrom(KeyedRow* begin, KeyedRow* end, size_t depth) {
        std::sort(begin, end, KeyFirst{});
        for (KeyedRow* run = begin; run != end;) {
            KeyedRow* runEnd = run + 1;
            bool longer = run->length > depth + kKeyBytes;
            for (; runEnd != end && runEnd->head == run->head && runEnd->next == run->next; ++runEnd)
                longer = longer || runEnd->length > depth + kKeyBytes;
            if (runEnd - run > 1) {
                if (longer) {
                    // The texts and their views lie all over memory: the views are asked for
                    // sixteen rows ahead, the texts eight.
                    constexpr ptrdiff_t kAhead = 8;
                    for (KeyedRow* r = run; r != runEnd; ++r) {
                        if (runEnd - r > 2 * kAhead) __builtin_prefetch(&texts_[r[2 * kAhead].index]);
                        if (runEnd - r > kAhead)
                            __builtin_prefetch(texts_[r[kAhead].index].data() + depth + kKeyBytes);
                        SetKey(*r, depth + kKeyBytes);
                    }
                    SortFrom(run, runEnd, depth + kKeyBytes);
                } else {
                    SortWhole(run, runEnd);
                }
            }
            run = runEnd;
        }
    }

    // Rows whose texts agree to their ends: by the definition, then where they stood.
    void SortWhole(KeyedRow* begin, KeyedRow* end) const {
        std::sort(begin, end, [this](const KeyedRow& a, const KeyedRow& b) {
            const int order = CompareShownNames(catalog_, RecordName(catalog_, *rows_[a.index]),
                                                RecordName(catalog_, *rows_[b.index]));
            return order != 0 ? order < 0 : a.index < b.index;
        });
    }

    const Catalog& catalog_;
    BulkPointer<const FileRecord*> rows_; // as they came
    BulkPointer<std::string_view> texts_; // the name, or its folded form
    BulkPointer<KeyedRow> keyed_;
    std::string foldText_;                          // the folded forms, one after the other
    std::vector<std::pair<size_t, size_t>> foldOf_; // row, where its folded form begins
};

} // namespace

void SortRowsByName(const Catalog& catalog, std::vector<const FileRecord*>& rows) {
    if (rows.size() < 2) return;
    NameSort(catalog).Sort(rows);
}

} // namespace shelfmap
