#pragma once
// A table from small keys (ids, addresses) to small values, open-addressed in one bulk block
// (BulkMemory.h) and kept at most half full. A map of nodes costs an allocation and a page of
// scattered memory per entry; a load or a listing that adds ten thousand entries and looks a
// million times in them reads one slot here. Keys are spread by Fibonacci hashing, which spreads
// the steady distances of ids and record addresses evenly. The key Key{} (0, nullptr) marks an
// empty slot and cannot be kept.

#include "containers/BulkMemory.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace shelfmap {

template <typename Key, typename Value> class OpenTable {
    static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>);

public:
    // The value kept for key, or nullptr.
    const Value* Find(Key key) const {
        const Slot* slot = SlotOf(key);
        return slot == nullptr || slot->key == Key{} ? nullptr : &slot->value;
    }
    // The value kept for key, made value-initialised when the key is new.
    Value& Insert(Key key) {
        if ((count_ + 1) * 2 > Size()) Grow();
        Slot* slot = SlotOf(key);
        if (slot->key == Key{}) {
            *slot = Slot{key, Value{}};
            ++count_;
        }
        return slot->value;
    }

private:
    struct Slot {
        Key key;
        Value value;
    };

    size_t Size() const { return table_ == nullptr ? 0 : mask_ + 1; }

    static uint64_t Bits(Key key) {
        if constexpr (std::is_pointer_v<Key>)
            return uint64_t(reinterpret_cast<uintptr_t>(key));
        else
            return uint64_t(key);
    }

    // The key's slot, or the empty slot where it would go; nullptr while there is no table.
    Slot* SlotOf(Key key) const {
        if (table_ == nullptr) return nullptr;
        size_t i = size_t((Bits(key) * 0x9E3779B97F4A7C15ull) >> shift_);
        while (table_[i].key != Key{} && table_[i].key != key)
            i = (i + 1) & mask_;
        return &table_[i];
    }

    // At least twice the size, and all of its bulk block.
    void Grow() {
        const size_t oldSize = Size();
        const size_t size =
            std::bit_floor(BulkCapacity(std::max<size_t>(64, oldSize * 2) * sizeof(Slot)) / sizeof(Slot));
        BulkPointer<Slot> old = std::move(table_);
        table_ = AllocateBulkArray<Slot>(size);
        mask_ = size - 1;
        shift_ = unsigned(64 - std::countr_zero(size));
        for (size_t i = 0; i < size; ++i)
            table_[i].key = Key{};
        for (size_t i = 0; i < oldSize; ++i)
            if (old[i].key != Key{}) *SlotOf(old[i].key) = old[i];
    }

    BulkPointer<Slot> table_;
    size_t mask_ = 0;
    unsigned shift_ = 64;
    size_t count_ = 0;
};

} // namespace shelfmap
