// The order of names with long names: upper and lower case alike, composed and decomposed alike,
// and the bytes only between names that fold alike.
#include "common/NameOrder.h"

#include <gtest/gtest.h>

#include <string>

namespace shelfmap {
namespace {

TEST(NameOrder, ComparesNamesIgnoringCase) {
    const std::string composed = "\xC3\x9C"
                                 "bersicht.txt"; // Übersicht.txt
    const std::string decomposed = "U\xCC\x88"
                                   "bersicht.txt"; // U and a combining diaeresis
    const std::string small = "\xC3\xBC"
                              "bersicht.txt"; // übersicht.txt
    const struct {
        std::string a;
        std::string b;
        int folded; // CompareFolded
        int names;  // CompareNames
    } cases[] = {
        {"HELLO.SH", "run me.sh", -1, -1},
        {"run me.sh", "HELLO.SH", 1, 1},
        {"README", "readme", 0, -1}, // folded alike: the bytes decide, capitals first
        {"readme", "README", 0, 1},
        {"readme", "readme", 0, 0},
        {"a", "B", -1, -1}, // byte by byte "B" would come first
        {"Zebra", "apple", 1, 1},
        {"abc", "ABCD", -1, -1}, // a shorter name that agrees comes first
        {composed, small, 0, -1},
        {composed, decomposed, 0, 1},                    // the same name written two ways
        {small, "Uhr", 1, 1},                            // ü comes after every ASCII letter
        {"\xCE\xA3\xCE\xA9", "\xCF\x83\xCF\x89", 0, -1}, // ΣΩ and σω
        {"STRASSE",
         "stra\xC3\x9F"
         "e",
         0, -1},                      // ß folds to ss
        {"caf\xE9", "CAF\xE9", 0, 1}, // not UTF-8: ASCII letters folded, other bytes kept
        // A combining mark composes with the letter before it: e and U+0301 are é, after f.
        {"e\xCC\x81", "f", 1, 1},
        {"e\xCC\x81", "\xC3\x89", 0, -1}, // é decomposed and É composed
        {"E", "e\xCC\x81", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareFolded(c.a, c.b), c.folded) << c.a << " / " << c.b;
        EXPECT_EQ(CompareNames(c.a, c.b), c.names) << c.a << " / " << c.b;
        EXPECT_EQ(CompareNames(c.b, c.a), -c.names) << c.b << " / " << c.a;
    }
}

TEST(NameOrder, FoldsOnlyNamesBeyondAscii) {
    std::string folded = "untouched";
    EXPECT_FALSE(FoldName("README.TXT", folded));
    EXPECT_EQ(folded, "untouched");
    ASSERT_TRUE(FoldName("U\xCC\x88"
                         "BER.TXT",
                         folded));
    EXPECT_EQ(folded, "\xC3\xBC"
                      "ber.txt");
    EXPECT_EQ(CompareLowered("ABC", "abd"), -1);
    EXPECT_EQ(CompareLowered("abc", "ABC"), 0);
}

} // namespace
} // namespace shelfmap
