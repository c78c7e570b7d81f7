#pragma once
// A map from a record's address to a value, for values that a few or many records carry beside
// them (RecordExtensions). Loading a catalog, saving it and deleting a volume visit records in
// list order, which is mostly address order, so the map keeps neighbouring records together:
// - two live records never overlap, so a record's address divided by its size (its "line") is
//   its own; 16 neighbouring lines make a block;
// - a hash table finds a block's group: the value indices of its 16 lines;
// - the values sit in an array of their own, in the order they were added.
// Records in list order thus touch one group per 16 records (the last one is kept at hand) and
// their values one after another. Every large array takes huge pages (BulkMemory.h).
//
// A group stays once made, empty or not, until Clear: the blocks of a catalog are those of its
// record chunks, so the groups never outnumber what the chunks once held.

#include "catalog/BulkArray.h"
#include "catalog/BulkMemory.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace shelfmap {

template <typename Record, typename Value> class RecordAddressMap {
    static_assert(std::is_trivially_copyable_v<Value>);

public:
    RecordAddressMap() = default;
    RecordAddressMap(const RecordAddressMap&) = delete;
    RecordAddressMap& operator=(const RecordAddressMap&) = delete;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The record's value, or nullptr. Valid until the next insertion.
    Value* Find(const Record* record) { return const_cast<Value*>(std::as_const(*this).Find(record)); }
    const Value* Find(const Record* record) const {
        const uint32_t* slot = ValueSlot(LineOf(record));
        return slot == nullptr || *slot == 0 ? nullptr : &values_[*slot - 1];
    }

    // The record's value, a value-initialised one added when it has none.
    Value& operator[](const Record* record) {
        const uintptr_t line = LineOf(record);
        uint32_t& slot = groups_[GroupFor(line >> kGroupShift)].values[line & kGroupMask];
        if (slot == 0) {
            uint32_t index;
            if (!freeValues_.empty()) {
                index = freeValues_.back();
                freeValues_.pop_back();
                values_[index] = Value();
            } else {
                index = uint32_t(values_.Append(Value()));
            }
            slot = index + 1;
            ++count_;
        }
        return values_[slot - 1];
    }

    void Erase(const Record* record) {
        uint32_t* slot = ValueSlot(LineOf(record));
        if (slot == nullptr || *slot == 0) return;
        freeValues_.push_back(*slot - 1);
        *slot = 0;
        --count_;
    }

    // Calls visit(value) for every value, in no particular order.
    template <typename Visit> void ForEachValue(Visit&& visit) {
        for (size_t g = 0; g < groups_.size(); ++g)
            for (uint32_t index : groups_[g].values)
                if (index != 0) visit(values_[index - 1]);
    }

    void Clear() {
        values_.Clear();
        freeValues_ = {};
        groups_.Clear();
        table_.reset();
        tableMask_ = 0;
        tableShift_ = 64;
        lastBlock_ = kNoBlock;
        count_ = 0;
    }

private:
    static constexpr unsigned kGroupShift = 4;
    static constexpr uintptr_t kGroupMask = (uintptr_t{1} << kGroupShift) - 1;
    static constexpr uintptr_t kNoBlock = ~uintptr_t{0}; // no address divides down to it

    struct Group {
        uint32_t values[size_t{1} << kGroupShift] = {}; // a value's index + 1; 0 for none
    };
    struct Slot {
        uintptr_t block;
        uint32_t group;
    };

    static uintptr_t LineOf(const Record* record) { return reinterpret_cast<uintptr_t>(record) / sizeof(Record); }

    // Fibonacci hashing (the top bits of the product): neighbouring blocks land far apart and
    // evenly spread, so that runs stay short.
    size_t Home(uintptr_t block) const { return size_t((uint64_t(block) * 0x9E3779B97F4A7C15ull) >> tableShift_); }

    // The value index slot of a line, or nullptr when its block has no group.
    const uint32_t* ValueSlot(uintptr_t line) const {
        const uint32_t group = FindGroup(line >> kGroupShift);
        return group == kNoGroup ? nullptr : &groups_[group].values[line & kGroupMask];
    }
    uint32_t* ValueSlot(uintptr_t line) { return const_cast<uint32_t*>(std::as_const(*this).ValueSlot(line)); }

    static constexpr uint32_t kNoGroup = ~uint32_t{0};

    // The block's group, or kNoGroup.
    uint32_t FindGroup(uintptr_t block) const {
        if (block == lastBlock_) return lastGroup_;
        if (table_ == nullptr) return kNoGroup;
        for (size_t i = Home(block);; i = (i + 1) & tableMask_) {
            if (table_[i].block == block) return Remember(block, table_[i].group);
            if (table_[i].block == kNoBlock) return kNoGroup;
        }
    }

    // The block's group, made when it has none.
    uint32_t GroupFor(uintptr_t block) {
        if (const uint32_t group = FindGroup(block); group != kNoGroup) return group;
        if ((groups_.size() + 1) * 2 > TableSize()) GrowTable();
        const uint32_t group = uint32_t(groups_.Append(Group()));
        Place(block, group);
        return Remember(block, group);
    }

    // Keeps the block at hand, and asks the processor to fetch the table slot of the next block
    // meanwhile: records in list order reach it next, and the table is too large to stay in the
    // cache.
    uint32_t Remember(uintptr_t block, uint32_t group) const {
        lastBlock_ = block;
        lastGroup_ = group;
        __builtin_prefetch(&table_[Home(block + 1)]);
        return group;
    }

    size_t TableSize() const { return table_ == nullptr ? 0 : tableMask_ + 1; }

    void Place(uintptr_t block, uint32_t group) {
        size_t i = Home(block);
        while (table_[i].block != kNoBlock)
            i = (i + 1) & tableMask_;
        table_[i] = Slot{block, group};
    }

    // Doubles the table (at least: a table of a huge page or more takes all of its block), so
    // that it stays at most half full.
    void GrowTable() {
        const size_t oldSize = TableSize();
        const size_t size = std::bit_floor(BulkCapacity(std::max<size_t>(16, oldSize * 2) * sizeof(Slot)) / sizeof(Slot));
        BulkPointer<Slot> old = std::move(table_);
        table_ = AllocateBulkArray<Slot>(size);
        tableMask_ = size - 1;
        tableShift_ = unsigned(64 - std::countr_zero(size));
        for (size_t i = 0; i < size; ++i)
            table_[i].block = kNoBlock;
        for (size_t i = 0; i < oldSize; ++i)
            if (old[i].block != kNoBlock) Place(old[i].block, old[i].group);
    }

    // Lookups keep the last block found at hand.
    mutable uintptr_t lastBlock_ = kNoBlock;
    mutable uint32_t lastGroup_ = 0;
    BulkArray<Group> groups_;
    BulkPointer<Slot> table_;
    size_t tableMask_ = 0;
    unsigned tableShift_ = 64;
    BulkArray<Value> values_;
    std::vector<uint32_t> freeValues_;
    size_t count_ = 0;
};

} // namespace shelfmap
