#pragma once
// Where the parents of the file records read by one load are looked for: the directories and
// archives read earlier in the same file. Among records sharing an id, the nearest one before the
// child is offered, as a backward search would find it; whether it may hold the child (on the same
// volume) is the catalog's rule, applied by AppendFileUnder. The index makes every lookup cost the
// same however the file is ordered, and a one-entry cache makes siblings cheaper still.
//
// The index is an open-addressed table in bulk memory (BulkMemory.h) rather than a node per
// entry: a catalog of a million files holds some ten thousand directories, and a node each cost
// more page faults than the whole rest of the load.

#include "catalog/BulkMemory.h"
#include "catalog/Catalog.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace shelfmap {

class ParentIndex {
public:
    FileRecord* Find(uint32_t parentId) {
        if (parentId == 0) return nullptr;
        if (cacheId_ == parentId && cache_ != nullptr) return cache_;
        Slot* slot = SlotOf(parentId);
        if (slot == nullptr || slot->record == nullptr) return nullptr;
        cacheId_ = parentId;
        cache_ = slot->record;
        return cache_;
    }

    void Add(FileRecord* record) {
        if (!HoldsFiles(record->kind)) return;
        if ((count_ + 1) * 2 > Size()) Grow();
        Slot* slot = SlotOf(record->id);
        if (slot->record == nullptr) ++count_;
        *slot = Slot{record->id, record}; // a later record of the same id takes its place
        if (cacheId_ == record->id) cache_ = record;
    }

private:
    struct Slot {
        uint32_t id;
        FileRecord* record; // nullptr: an empty slot
    };

    size_t Size() const { return table_ == nullptr ? 0 : mask_ + 1; }

    // The id's slot, or the empty slot where it would go; nullptr while there is no table.
    Slot* SlotOf(uint32_t id) const {
        if (table_ == nullptr) return nullptr;
        size_t i = size_t((uint64_t(id) * 0x9E3779B97F4A7C15ull) >> shift_);
        while (table_[i].record != nullptr && table_[i].id != id)
            i = (i + 1) & mask_;
        return &table_[i];
    }

    // At least twice the size, and all of its bulk block: the table stays at most half full.
    void Grow() {
        const size_t oldSize = Size();
        const size_t size = std::bit_floor(BulkCapacity(std::max<size_t>(64, oldSize * 2) * sizeof(Slot)) / sizeof(Slot));
        BulkPointer<Slot> old = std::move(table_);
        table_ = AllocateBulkArray<Slot>(size);
        mask_ = size - 1;
        shift_ = unsigned(64 - std::countr_zero(size));
        for (size_t i = 0; i < size; ++i)
            table_[i].record = nullptr;
        for (size_t i = 0; i < oldSize; ++i)
            if (old[i].record != nullptr) *SlotOf(old[i].id) = old[i];
    }

    BulkPointer<Slot> table_;
    size_t mask_ = 0;
    unsigned shift_ = 64;
    size_t count_ = 0;
    uint32_t cacheId_ = 0;
    FileRecord* cache_ = nullptr;
};

} // namespace shelfmap
