#pragma once
// Fixed-size record allocation for the catalog lists. Records are handed out from large chunks
// and recycled through a free list, so a FileRecord costs its own 64 bytes and nothing more, and
// a record never moves while it lives (windows keep plain pointers to records).

#include "containers/BulkMemory.h"

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace shelfmap {

template <typename Record, size_t ChunkRecords = 4096> class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // A value-initialised record.
    Record* Allocate() {
        void* slot;
        if (free_ != nullptr) {
            slot = free_;
            free_ = free_->next;
        } else {
            if (chunks_.empty() || used_ == ChunkRecords) AddChunk();
            slot = &chunks_.back()[used_++];
        }
        return new (slot) Record();
    }

    void Free(Record* record) {
        record->~Record();
        auto* slot = reinterpret_cast<FreeSlot*>(record);
        slot->next = free_;
        free_ = slot;
    }

    // Drops every record at once. The first chunk stays for the records to come: an emptied
    // catalog is filled again at once (New, Open, every load of the fuzz target), and a fresh
    // chunk is a huge page the kernel would clear first, at more cost than a small load itself.
    void Reset() {
        if (chunks_.size() > 1) chunks_.resize(1);
        used_ = 0;
        free_ = nullptr;
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct alignas(Record) Slot {
        std::byte bytes[sizeof(Record)];
    };
    static_assert(sizeof(Record) >= sizeof(FreeSlot));
    using Chunk = BulkPointer<Slot>;

    // Memory is not cleared here; each record is value-initialised when it is handed out. A chunk
    // of 2 MiB (the file records') takes one huge page: filling a catalog of a million files then
    // costs a few dozen page faults instead of tens of thousands. Out of line, so that the common
    // path of Allocate stays small enough to be inlined.
    [[gnu::noinline]] void AddChunk() {
        chunks_.push_back(AllocateBulkArray<Slot>(ChunkRecords));
        used_ = 0;
    }
    std::vector<Chunk> chunks_;
    size_t used_ = 0;
    FreeSlot* free_ = nullptr;
};

} // namespace shelfmap
