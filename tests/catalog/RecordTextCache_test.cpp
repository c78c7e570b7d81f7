// The search listing's directory paths kept by record: each record finds its own text, through
// the table's growth, and a record never given one finds none.
#include "catalog/RecordTextCache.h"

#include "catalog/Catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {
namespace {

TEST(RecordTextCache, EachRecordFindsItsOwnText) {
    std::vector<FileRecord> records(20000); // the table grows past a huge page
    RecordTextCache cache;
    for (size_t i = 0; i < records.size(); i += 2)
        EXPECT_EQ(cache.Add(&records[i], "\\DIR" + std::to_string(i)), "\\DIR" + std::to_string(i));
    for (size_t i = 0; i < records.size(); ++i) {
        std::string_view text;
        if (i % 2 == 0) {
            ASSERT_TRUE(cache.Find(&records[i], text)) << i;
            ASSERT_EQ(text, "\\DIR" + std::to_string(i));
        } else {
            ASSERT_FALSE(cache.Find(&records[i], text)) << i;
        }
    }
}

TEST(RecordTextCache, AnEmptyCacheFindsNothing) {
    FileRecord record;
    RecordTextCache cache;
    std::string_view text = "unchanged";
    EXPECT_FALSE(cache.Find(&record, text));
    EXPECT_EQ(text, "unchanged");
}

} // namespace
} // namespace shelfmap
