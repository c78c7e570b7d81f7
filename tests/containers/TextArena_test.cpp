// The text store of the extension tables: every text comes back whole by its place, also across
// blocks and when it was handed over from the store itself.
#include "containers/TextArena.h"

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

// An empty text takes no place, also before any block is there.
TEST(TextArena, TextsComeBackByTheirPlaces) {
    const std::vector<std::string> texts = {"", "first text", "", "second"};
    TextArena arena;
    std::vector<uint32_t> places;
    for (const std::string& text : texts) {
        uint32_t at = 7;
        ASSERT_TRUE(arena.Add(text, at)) << text;
        places.push_back(at);
    }
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(arena.View(places[i], texts[i].size()), texts[i]) << i;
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
