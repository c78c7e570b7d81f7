// The text store of the extension tables: every text comes back whole by its place, also across
// blocks and when it was handed over from the store itself.
#include "catalog/TextArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

std::string TextNumber(size_t i, size_t length) {
    std::string text = std::to_string(i) + ":";
    while (text.size() < length)
        text += char('a' + i % 26);
    return text.substr(0, length);
}

TEST(TextArena, TextsComeBackByTheirPlaces) {
    TextArena arena;
    uint32_t first = 0, second = 0;
    ASSERT_TRUE(arena.Add("first text", first));
    ASSERT_TRUE(arena.Add("second", second));
    EXPECT_EQ(arena.View(first, 10), "first text");
    EXPECT_EQ(arena.View(second, 6), "second");
    EXPECT_EQ(arena.Bytes(), 16u);
}

// Several blocks of 2 MiB: a text never straddles two, and texts of full blocks stay put.
TEST(TextArena, LongTextsAcrossBlocksStayWhole) {
    TextArena arena;
    std::vector<uint32_t> places;
    constexpr size_t kLength = TextArena::kMaxText;
    for (size_t i = 0; i < 1600; ++i) { // about 6.5 MB
        uint32_t at = 0;
        ASSERT_TRUE(arena.Add(TextNumber(i, kLength), at));
        places.push_back(at);
    }
    for (size_t i = 0; i < places.size(); ++i)
        ASSERT_EQ(arena.View(places[i], kLength), TextNumber(i, kLength)) << "text " << i;
    EXPECT_EQ(arena.Bytes(), 1600 * kLength);
}

// A text handed over from the arena itself is copied whole, also while the small first block
// is replaced by a larger one.
TEST(TextArena, ATextFromTheArenaItselfIsCopiedWhole) {
    TextArena arena;
    uint32_t at = 0;
    ASSERT_TRUE(arena.Add(std::string(200, 'x'), at));
    uint32_t copy = 0;
    for (int i = 0; i < 2000; ++i) { // the first block grows many times meanwhile
        ASSERT_TRUE(arena.Add(arena.View(at, 200), copy));
        ASSERT_EQ(arena.View(copy, 200), std::string(200, 'x'));
        at = copy;
    }
}

TEST(TextArena, AnEmptyTextTakesNoPlace) {
    TextArena arena;
    uint32_t at = 7;
    ASSERT_TRUE(arena.Add("", at)); // before any block is there
    EXPECT_EQ(arena.View(at, 0), "");
    ASSERT_TRUE(arena.Add("text", at));
    uint32_t empty = 0;
    ASSERT_TRUE(arena.Add("", empty));
    EXPECT_EQ(arena.View(empty, 0), "");
    EXPECT_EQ(arena.View(at, 4), "text");
    EXPECT_EQ(arena.Bytes(), 4u);
}

TEST(TextArena, TooLongATextIsRefused) {
    TextArena arena;
    uint32_t at = 7;
    EXPECT_FALSE(arena.Add(std::string(TextArena::kMaxText + 1, 'l'), at));
    EXPECT_EQ(at, 7u);
    EXPECT_EQ(arena.Bytes(), 0u);
}

TEST(TextArena, ClearAndSwap) {
    TextArena arena;
    uint32_t at = 0;
    ASSERT_TRUE(arena.Add("kept", at));
    TextArena other;
    other.Swap(arena);
    EXPECT_EQ(arena.Bytes(), 0u);
    EXPECT_EQ(other.View(at, 4), "kept");
    other.Clear();
    EXPECT_EQ(other.Bytes(), 0u);
    ASSERT_TRUE(other.Add("again", at));
    EXPECT_EQ(other.View(at, 5), "again");
}

} // namespace
} // namespace shelfmap
