// The open-addressed table of the loader's parent index and the listing's path cache: every key
// finds its own value through the table's growth, a key never put finds nothing, and putting a
// key again reaches the value it already has.
#include "containers/OpenTable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace shelfmap {
namespace {

TEST(OpenTable, EachKeyFindsItsOwnValueThroughGrowth) {
    OpenTable<uint32_t, uint64_t> table;
    // Ids with a steady stride, as a catalog's directories have them, past several growths and
    // past a huge page of slots.
    constexpr uint32_t kKeys = 100000;
    for (uint32_t i = 1; i <= kKeys; ++i)
        table.Insert(i * 101) = uint64_t(i) * 7;
    for (uint32_t i = 1; i <= kKeys; ++i) {
        const uint64_t* value = table.Find(i * 101);
        ASSERT_NE(value, nullptr) << i;
        ASSERT_EQ(*value, uint64_t(i) * 7) << i;
        ASSERT_EQ(table.Find(i * 101 + 1), nullptr) << i;
    }
}

TEST(OpenTable, PuttingAKeyAgainReachesItsValue) {
    OpenTable<const int*, int> table;
    const int records[3] = {};
    EXPECT_EQ(table.Find(&records[0]), nullptr); // no table yet
    table.Insert(&records[0]) = 1;
    table.Insert(&records[1]) = 2;
    EXPECT_EQ(table.Insert(&records[0]), 1); // the value it has, not a fresh one
    table.Insert(&records[0]) = 3;
    EXPECT_EQ(*table.Find(&records[0]), 3);
    EXPECT_EQ(*table.Find(&records[1]), 2);
    EXPECT_EQ(table.Find(&records[2]), nullptr);
}

} // namespace
} // namespace shelfmap
