#include "containers/TextArena.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace shelfmap {

// An empty or too long text, or one that does not fit the last block: a new block is taken.
bool TextArena::AddElsewhere(std::string_view text, uint32_t& at) {
    const size_t n = text.size();
    if (n > kMaxText) return false;
    if (n == 0) { // takes no place, and may come before any block is there
        at = 0;
        return true;
    }
    if (capacity_ < kBlockBytes) return AddGrowing(text, at);
    // The rest of the full block stays unused: a text is never cut in two.
    if (blocks_.size() == kMaxBlocks) return false;
    blocks_.push_back(AllocateBulkArray<char>(kBlockBytes));
    used_ = 0;
    return Add(text, at);
}

// The only block, still small, is replaced by one at least twice its size; the old one is freed
// only once the text is copied, as the text may lie in it.
bool TextArena::AddGrowing(std::string_view text, uint32_t& at) {
    const size_t n = text.size();
    const size_t capacity =
        std::min(kBlockBytes, BulkCapacity(std::max({size_t{256}, capacity_ * 2, used_ + n})));
    BulkPointer<char> grown = AllocateBulkArray<char>(capacity);
    if (used_ > 0) std::memcpy(grown.get(), blocks_[0].get(), used_);
    std::memcpy(grown.get() + used_, text.data(), n);
    if (blocks_.empty())
        blocks_.push_back(std::move(grown));
    else
        blocks_[0].swap(grown);
    capacity_ = capacity;
    at = uint32_t(used_);
    used_ += n;
    bytes_ += n;
    return true;
}

void TextArena::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    used_ = 0;
    capacity_ = 0;
    bytes_ = 0;
}

void TextArena::Swap(TextArena& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(used_, other.used_);
    std::swap(capacity_, other.capacity_);
    std::swap(bytes_, other.bytes_);
}

} // namespace shelfmap
