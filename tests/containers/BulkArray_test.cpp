// The append-only array of the extension tables: values come back by index however far it grew,
// across the first chunk's growth and past a whole huge page.
#include "containers/BulkArray.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace shelfmap {
namespace {

struct Pair {
    uint64_t a;
    uint64_t b;
};

TEST(BulkArray, StartsEmpty) {
    BulkArray<Pair> array;
    EXPECT_EQ(array.size(), 0u);
}

TEST(BulkArray, ValuesComeBackByIndexAcrossChunks) {
    BulkArray<Pair> array;
    constexpr size_t kCount = 300000; // 4.8 MB: the first chunk grows to a huge page, two more follow
    for (size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(array.Append(Pair{i, ~i}), i);
    ASSERT_EQ(array.size(), kCount);
    for (size_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(array[i].a, i);
        ASSERT_EQ(array[i].b, ~i);
    }
}

TEST(BulkArray, ValuesCanBeChangedInPlace) {
    BulkArray<Pair> array;
    for (size_t i = 0; i < 1000; ++i)
        array.Append(Pair{i, 0});
    array[500].b = 7;
    const BulkArray<Pair>& view = array;
    EXPECT_EQ(view[500].b, 7u);
    EXPECT_EQ(view[499].b, 0u);
}

TEST(BulkArray, ClearEmptiesAndTheArrayGrowsAgain) {
    BulkArray<Pair> array;
    for (size_t i = 0; i < 100000; ++i)
        array.Append(Pair{i, i});
    array.Clear();
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.Append(Pair{42, 43}), 0u);
    EXPECT_EQ(array[0].a, 42u);
    EXPECT_EQ(array.size(), 1u);
}

} // namespace
} // namespace shelfmap
