#pragma once
// Fixed-size record allocation for the catalog lists. Records are handed out from large chunks
// and recycled through a free list, so a FileRecord costs its own 64 bytes and nothing more, and
// a record never moves while it lives (windows keep plain pointers to records).

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace shelfmap {

template <typename Record, size_t ChunkRecords = 4096>
class RecordPool {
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
            if (chunks_.empty() || used_ == ChunkRecords) {
                chunks_.push_back(NewChunk());
                used_ = 0;
            }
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

    // Drops every record at once.
    void Reset() {
        chunks_.clear();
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
    struct ChunkDeleter {
        void operator()(Slot* chunk) const { std::free(chunk); }
    };
    using Chunk = std::unique_ptr<Slot[], ChunkDeleter>;

    // Large chunks are aligned for transparent huge pages: filling a catalog of a million files
    // then costs a few dozen page faults instead of tens of thousands. Memory is not cleared here;
    // each record is value-initialised when it is handed out.
    static Chunk NewChunk() {
        constexpr size_t bytes = sizeof(Slot) * ChunkRecords;
        constexpr size_t hugePage = size_t{2} << 20;
        if constexpr (bytes % hugePage == 0) {
            void* memory = std::aligned_alloc(hugePage, bytes);
            if (memory == nullptr) throw std::bad_alloc();
            madvise(memory, bytes, MADV_HUGEPAGE);
            return Chunk(static_cast<Slot*>(memory));
        } else {
            void* memory = std::aligned_alloc(alignof(Slot) < alignof(std::max_align_t) ? alignof(std::max_align_t)
                                                                                       : alignof(Slot),
                                              bytes);
            if (memory == nullptr) throw std::bad_alloc();
            return Chunk(static_cast<Slot*>(memory));
        }
    }
    std::vector<Chunk> chunks_;
    size_t used_ = 0;
    FreeSlot* free_ = nullptr;
};

} // namespace shelfmap
