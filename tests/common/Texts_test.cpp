#include "common/Texts.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

TEST(Texts, LoadsEntriesByNumberExactly) {
    // Entries whose exact spelling matters: blanks at the ends, doubled blanks, case, backslash.
    const std::pair<int, const char*> cases[] = {
        {100, "Out of Memory"},
        {113, "Invalid DOS4.0  application"},
        {118, "Protected mode required"},
        {200, "Error"},
        {208, "Analyzing ZIP - "},
        {217, "ARJ Contains - "},
        {243, "[UnLabelled]"},
        {247, "Disk "},
        {248, " cataloged"},
        {251, "Disk     = "},
        {265, "Drive\\"},
        {267, "ARCHIVE: "},
        {1002, "File not found"},
        {1018, "File not Found"},
        {1100, "Unable to complete operation"},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(LoadText(number), text);
    }
}

TEST(Texts, MissingEntryIsEmpty) {
    for (int number : {-1, 0, 1, 101, 104, 201, 249, 255, 1000, 1001, 1004, 1019, 99999}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(LoadText(number), "");
    }
}

} // namespace
} // namespace shelfmap
