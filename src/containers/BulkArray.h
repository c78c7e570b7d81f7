#pragma once
// An array of trivial values that only grows (until Clear), in chunks of one huge page each (see
// BulkMemory.h): growing never copies what is already there, except while the whole array is
// still small, and a large array costs one page fault per 2 MiB. Values are found by index;
// their addresses hold only until the next Append.

#include "containers/BulkMemory.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace shelfmap {

template <typename T> class BulkArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    size_t size() const { return size_; }
    // The bytes the array holds, taken or not.
    size_t CapacityBytes() const { return capacity_ * sizeof(T); }
    T& operator[](size_t index) { return chunks_[index >> kShift][index & kMask]; }
    const T& operator[](size_t index) const { return chunks_[index >> kShift][index & kMask]; }

    // Adds a value at the end; answers its index.
    size_t Append(const T& value) {
        if (size_ == capacity_) Grow();
        const size_t index = size_++;
        (*this)[index] = value;
        return index;
    }

    void Clear() {
        chunks_.clear();
        size_ = 0;
        capacity_ = 0;
    }

private:
    // Values per chunk: a power of two that fills at most a huge page.
    static constexpr size_t kPerChunk = std::bit_floor(kHugePageBytes / sizeof(T));
    static constexpr unsigned kShift = std::countr_zero(kPerChunk);
    static constexpr size_t kMask = kPerChunk - 1;

    void Grow() {
        if (capacity_ >= kPerChunk) {
            chunks_.push_back(AllocateBulkArray<T>(kPerChunk));
            capacity_ += kPerChunk;
            return;
        }
        // The first chunk grows by doubling, taking all that its block holds, until it is whole.
        const size_t wanted = std::max<size_t>(16, capacity_ * 2);
        const size_t capacity = std::min(kPerChunk, BulkCapacity(wanted * sizeof(T)) / sizeof(T));
        BulkPointer<T> first = AllocateBulkArray<T>(capacity);
        if (size_ > 0) std::memcpy(first.get(), chunks_[0].get(), size_ * sizeof(T));
        if (chunks_.empty())
            chunks_.push_back(std::move(first));
        else
            chunks_[0] = std::move(first);
        capacity_ = capacity;
    }

    std::vector<BulkPointer<T>> chunks_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace shelfmap
