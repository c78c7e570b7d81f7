// The map from a record's address to its values: every record keeps its own value, neighbours
// in one block included, through erasing, reuse and many blocks.
#include "catalog/RecordAddressMap.h"

#include "catalog/Catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace shelfmap {
namespace {

struct Value {
    int64_t number;
    uint32_t tag;
};

TEST(RecordAddressMap, NeighboursKeepTheirOwnValues) {
    std::vector<FileRecord> records(40); // neighbouring lines, several of them in one block
    RecordAddressMap<FileRecord, Value> map;
    for (size_t i = 0; i < records.size(); i += 3)
        map[&records[i]].number = int64_t(i);
    EXPECT_EQ(map.size(), 14u);
    for (size_t i = 0; i < records.size(); ++i) {
        const Value* value = map.Find(&records[i]);
        if (i % 3 == 0) {
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(value->number, int64_t(i));
        } else {
            EXPECT_EQ(value, nullptr) << i;
        }
    }
}

TEST(RecordAddressMap, ANewValueStartsValueInitialised) {
    std::vector<FileRecord> records(2);
    RecordAddressMap<FileRecord, Value> map;
    map[&records[0]] = Value{5, 6};
    map.Erase(&records[0]);
    EXPECT_EQ(map.Find(&records[0]), nullptr);
    EXPECT_TRUE(map.empty());
    // The erased value's place is taken again, and starts clean.
    const Value& fresh = map[&records[1]];
    EXPECT_EQ(fresh.number, 0);
    EXPECT_EQ(fresh.tag, 0u);
    EXPECT_EQ(map.size(), 1u);
}

TEST(RecordAddressMap, ErasingWhatIsNotThereChangesNothing) {
    std::vector<FileRecord> records(3);
    RecordAddressMap<FileRecord, Value> map;
    map.Erase(&records[0]); // no block yet
    map[&records[1]].number = 1;
    map.Erase(&records[2]); // a block, but not this line
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(&records[1])->number, 1);
}

// Many blocks: the table grows past a huge page while every record keeps its value; erased ones
// are gone, and ForEachValue visits exactly the values left.
TEST(RecordAddressMap, ManyRecordsAcrossGrowthAndErasing) {
    std::vector<FileRecord> records(200000);
    RecordAddressMap<FileRecord, Value> map;
    for (size_t i = 0; i < records.size(); ++i)
        map[&records[i]] = Value{int64_t(i), uint32_t(i % 7)};
    for (size_t i = 0; i < records.size(); i += 2)
        map.Erase(&records[i]);
    ASSERT_EQ(map.size(), records.size() / 2);
    for (size_t i = 0; i < records.size(); ++i) {
        const Value* value = map.Find(&records[i]);
        if (i % 2 == 0) {
            ASSERT_EQ(value, nullptr) << i;
        } else {
            ASSERT_NE(value, nullptr) << i;
            ASSERT_EQ(value->number, int64_t(i));
        }
    }
    int64_t sum = 0;
    size_t visited = 0;
    map.ForEachValue([&](Value& value) {
        sum += value.number;
        ++visited;
    });
    EXPECT_EQ(visited, records.size() / 2);
    EXPECT_EQ(sum, int64_t(records.size() / 2) * int64_t(records.size() / 2)); // 1 + 3 + ... + (2n-1) = n^2
}

// Records whose size is no power of two: their addresses divided by the size still tell them
// apart, also where one starts in the middle of a line of the array before it.
struct OddRecord {
    char bytes[24];
};

TEST(RecordAddressMap, RecordsOfAnySizeAreToldApart) {
    std::vector<OddRecord> records(5000);
    RecordAddressMap<OddRecord, Value> map;
    for (size_t i = 0; i < records.size(); ++i)
        map[&records[i]].number = int64_t(i) * 3;
    ASSERT_EQ(map.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(map.Find(&records[i])->number, int64_t(i) * 3);
}

TEST(RecordAddressMap, ClearForgetsEverything) {
    std::vector<FileRecord> records(100);
    RecordAddressMap<FileRecord, Value> map;
    for (FileRecord& record : records)
        map[&record].number = 9;
    map.Clear();
    EXPECT_TRUE(map.empty());
    for (const FileRecord& record : records)
        ASSERT_EQ(map.Find(&record), nullptr);
    map[&records[50]].number = 3;
    EXPECT_EQ(map.Find(&records[50])->number, 3);
    EXPECT_EQ(map.size(), 1u);
}

} // namespace
} // namespace shelfmap
