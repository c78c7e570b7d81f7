#include "catalog/FileColumns.h"

#include "catalog/RecordNames.h"
#include "common/ListingLine.h"

#include <algorithm>
#include <bitset>
#include <memory>

namespace shelfmap {

namespace {

int Digits(int64_t value) {
    int digits = value < 0 ? 2 : 1;
    for (uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
         rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

} // namespace

FileColumns FileColumnsOf(const Catalog& catalog, const std::vector<const FileRecord*>& rows) {
    FileColumns columns;
    // With long names off the lines stay as they always were, a size of ten digits pushing its
    // line along.
    if (!catalog.longNames) return columns;
    auto seen = std::make_unique<std::bitset<65536>>(); // the volumes met, each measured once
    constexpr size_t kAhead = 16; // the rows lie all over the catalog: their reads overlap
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kAhead < rows.size()) __builtin_prefetch(rows[i + kAhead]);
        const FileRecord* record = rows[i];
        if (!seen->test(record->volume)) {
            seen->set(record->volume);
            if (const VolumeRecord* volume = catalog.FindVolume(record->volume))
                columns.label = std::max(columns.label, DisplayWidth(VolumeLabel(catalog, *volume)));
        }
        columns.size = std::max(columns.size, Digits(RecordSize(catalog, *record)));
        // Only a real name can be longer than 12; and a name no longer in bytes than the column
        // cannot be wider than it (no character takes more columns than it has bytes).
        if (!record->Extended()) continue;
        const std::string_view name = RecordName(catalog, *record);
        if (name.size() > columns.name) columns.name = std::max(columns.name, DisplayWidth(name));
    }
    return columns;
}

} // namespace shelfmap
