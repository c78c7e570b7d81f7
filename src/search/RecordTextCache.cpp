#include "search/RecordTextCache.h"

#include <algorithm>
#include <bit>

namespace shelfmap {

RecordTextCache::Slot* RecordTextCache::SlotOf(const FileRecord* record) const {
    if (table_ == nullptr) return nullptr;
    // Fibonacci hashing of the address: records lie at steady distances, which it spreads evenly.
    size_t i = size_t((uint64_t(reinterpret_cast<uintptr_t>(record)) * 0x9E3779B97F4A7C15ull) >> shift_);
    while (table_[i].record != nullptr && table_[i].record != record)
        i = (i + 1) & mask_;
    return &table_[i];
}

bool RecordTextCache::Find(const FileRecord* record, std::string_view& text) const {
    const Slot* slot = SlotOf(record);
    if (slot == nullptr || slot->record == nullptr) return false;
    text = texts_.View(slot->at, slot->length);
    return true;
}

std::string_view RecordTextCache::Add(const FileRecord* record, std::string_view text) {
    uint32_t at = 0;
    if (!texts_.Add(text, at)) return text;
    if ((count_ + 1) * 2 > (table_ == nullptr ? 0 : mask_ + 1)) Grow();
    *SlotOf(record) = Slot{record, at, uint32_t(text.size())};
    ++count_;
    return texts_.View(at, text.size());
}

// At least twice the size, and all of its bulk block: the table stays at most half full.
void RecordTextCache::Grow() {
    const size_t oldSize = table_ == nullptr ? 0 : mask_ + 1;
    const size_t size =
        std::bit_floor(BulkCapacity(std::max<size_t>(64, oldSize * 2) * sizeof(Slot)) / sizeof(Slot));
    BulkPointer<Slot> old = std::move(table_);
    table_ = AllocateBulkArray<Slot>(size);
    mask_ = size - 1;
    shift_ = unsigned(64 - std::countr_zero(size));
    for (size_t i = 0; i < size; ++i)
        table_[i].record = nullptr;
    for (size_t i = 0; i < oldSize; ++i)
        if (old[i].record != nullptr) *SlotOf(old[i].record) = old[i];
}

} // namespace shelfmap
