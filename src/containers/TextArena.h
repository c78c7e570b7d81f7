#pragma once
// The texts of RecordExtensions, back to back in blocks of one huge page (see BulkMemory.h), the
// first block growing from small while the arena is small. A text never straddles two blocks, so
// it is one view; adding a text never moves the texts of full blocks. A text is found by the
// 32-bit place Add answered: its block and its offset in it.

#include "containers/BulkMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace shelfmap {

class TextArena {
public:
    // The longest text the arena takes (RecordExtensions' longest label).
    static constexpr size_t kMaxText = 4095;

    // Copies text (it may be a view into this arena) into the arena and sets at to its place.
    // False, and nothing added, for a text longer than kMaxText or when the arena is full: the
    // 32-bit places are all taken.
    // Inline where the text fits the last block, as a load adds a text for every other record.
    bool Add(std::string_view text, uint32_t& at) {
        const size_t n = text.size();
        if (n == 0 || n > kMaxText || used_ + n > capacity_) return AddElsewhere(text, at);
        const size_t block = blocks_.size() - 1;
        std::memcpy(blocks_[block].get() + used_, text.data(), n);
        at = uint32_t(block << kOffsetBits | used_);
        used_ += n;
        bytes_ += n;
        return true;
    }
    std::string_view View(uint32_t at, size_t length) const {
        if (length == 0) return {};
        return std::string_view(blocks_[at >> kOffsetBits].get() + (at & kOffsetMask), length);
    }
    // Bytes of the texts added since the arena was made or cleared.
    size_t Bytes() const { return bytes_; }
    // The bytes the arena holds, taken or not.
    size_t CapacityBytes() const {
        return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlockBytes + capacity_;
    }
    void Clear();
    void Swap(TextArena& other) noexcept;

private:
    static constexpr unsigned kOffsetBits = 21; // a huge page
    static constexpr uint32_t kOffsetMask = (uint32_t{1} << kOffsetBits) - 1;
    static constexpr size_t kBlockBytes = size_t{1} << kOffsetBits;
    static constexpr size_t kMaxBlocks = size_t{1} << (32 - kOffsetBits);
    static_assert(kBlockBytes == kHugePageBytes);

    bool AddElsewhere(std::string_view text, uint32_t& at);
    bool AddGrowing(std::string_view text, uint32_t& at);

    std::vector<BulkPointer<char>> blocks_;
    size_t used_ = 0;     // bytes of the last block taken
    size_t capacity_ = 0; // the last block's size
    size_t bytes_ = 0;
};

} // namespace shelfmap
