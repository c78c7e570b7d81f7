#include "containers/BulkMemory.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace shelfmap {

void* AllocateBulk(size_t bytes) {
    const size_t capacity = BulkCapacity(bytes);
    void* block =
        capacity < kBulkThreshold ? std::malloc(capacity) : std::aligned_alloc(kHugePageBytes, capacity);
    if (block == nullptr) throw std::bad_alloc();
    // Only advice: where transparent huge pages are off, the block simply takes small pages.
    if (capacity >= kBulkThreshold) ::madvise(block, capacity, MADV_HUGEPAGE);
    return block;
}

void FreeBulk(void* block) {
    std::free(block);
}

} // namespace shelfmap
