#pragma once
// Memory for the catalog's large arrays: record chunks, the extension tables and their text store.
// Every page of fresh memory costs a page fault when it is first written, and on many systems
// (virtual machines above all) a fault per 4 KiB page is most of the cost of filling a large
// array; a transparent huge page of 2 MiB takes one fault. A block of kBulkThreshold bytes or more
// is therefore rounded up to whole huge pages, aligned for them and advised as such; a smaller
// one comes from malloc as usual, so that a small catalog stays small.

#include <cstddef>
#include <memory>

namespace shelfmap {

constexpr size_t kHugePageBytes = size_t{2} << 20;
constexpr size_t kBulkThreshold = size_t{64} << 10;

// The bytes a request of `bytes` really gets: all of them are usable.
constexpr size_t BulkCapacity(size_t bytes) {
    return bytes < kBulkThreshold ? bytes : (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

// A block of BulkCapacity(bytes) bytes (bytes > 0), aligned at least as malloc aligns; throws
// std::bad_alloc when there is no memory. Its contents are not cleared.
void* AllocateBulk(size_t bytes);
void FreeBulk(void* block);

struct BulkDeleter {
    void operator()(void* block) const { FreeBulk(block); }
};
template <typename T> using BulkPointer = std::unique_ptr<T[], BulkDeleter>;

// A bulk block for count values of a trivial type T, uninitialised.
// (T may be a pointer: an array of pointers is what such a caller means.)
template <typename T> BulkPointer<T> AllocateBulkArray(size_t count) {
    return BulkPointer<T>(
        static_cast<T*>(AllocateBulk(count * sizeof(T)))); // NOLINT(bugprone-sizeof-expression)
}

} // namespace shelfmap
