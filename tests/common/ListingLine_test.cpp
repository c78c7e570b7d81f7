#include "common/ListingLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace shelfmap {
namespace {

struct NumberCase {
    const char* format;
    uint32_t value;
    const char* expected;
};

const NumberCase kNumberCases[] = {
    {"%8lu", 1234, "    1234"},
    {"%lu", 4294967295u, "4294967295"},
    {"%ld", 4294967295u, "-1"},
    {"%d", 2147483648u, "-2147483648"},
    {"%u", 7, "7"},
    {"%-6lu|", 12, "12    |"},
    {"%08lx", 255, "000000ff"},
    {"%lX", 48879, "BEEF"},
    {"%5.3lu", 7, "  007"},
    {"Disk %lu cataloged", 12, "Disk 12 cataloged"},
    {"%%%lu", 5, "%5"},
    {"%999lu", 1, "                                                                                 "},
};

TEST(ListingLine, ShownTextReplacesEveryControlCharacter) {
    struct Case {
        std::string text;
        std::string want;
    } cases[] = {
        {"README.TXT", "README.TXT"},
        {"a\nFAKE.EXE", "a?FAKE.EXE"},
        {std::string("\0\x01\x1F\x20\x7E\x7F", 6), "???"
                                                   " ~?"},
        {"\x1B[31mRED", "?[31mRED"},
        {"caf\xC3\xA9\xA0\xFF", "caf\xC3\xA9\xA0\xFF"}, // bytes above 159 are letters of a code page or UTF-8
        // A byte of 0x80 to 0x9F outside UTF-8 is a C1 control of Latin-1: 0x9B is CSI.
        {"caf\xC3\xA9\x80", "caf\xC3\xA9?"},
        {"EV\x9B"
         "2J\x85\x9F\xA0",
         "EV?2J??\xA0"},
        {"", ""},
        // The C1 controls written in UTF-8 (U+0080 to U+009F): U+009B is the terminal's CSI.
        {"EV\xC2\x9B"
         "2J\xC2\x80",
         "EV?2J?"},
        {"\xC2\xA0\xC3\x9C", "\xC2\xA0\xC3\x9C"}, // U+00A0 and Ü are no controls
        {"EV\nIL\x1B"
         "c",
         "EV?IL?c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownText(c.text), c.want) << c.want;
}

// The columns a text takes, as a terminal lays it out; ShownText's form takes as many, and
// AppendShownText answers them.
TEST(ListingLine, DisplayWidthCountsColumnsNotBytes) {
    struct Case {
        std::string text;
        size_t columns;
    } cases[] = {
        {"README.TXT", 10},
        {"\xC3\x9C"
         "bersicht 2024.txt",
         18}, // Ü composed: one column, two bytes
        {"U\xCC\x88"
         "bersicht 2024.txt",
         18},                                // U and a combining diaeresis: one column
        {"\xE6\xBC\xA2\xE5\xAD\x97.txt", 8}, // two CJK ideographs: two columns each
        {"\xEF\xBC\xA1", 2},                 // a fullwidth A
        {"\xF0\x9F\x98\x80", 2},             // an emoji
        {"caf\xE9 \xFF\x80", 7},             // bytes of no valid UTF-8: one column each
        {"\xE6\xBC", 2},                     // a cut sequence: its bytes, one each
        {"a\nb\x1B", 4},                     // controls are shown as "?"
        {"\xC2\x9B", 1},                     // so is a C1 control
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayWidth(c.text), c.columns) << c.text;
        EXPECT_EQ(DisplayWidth(ShownText(c.text)), c.columns) << c.text;
        std::string line = "x";
        EXPECT_EQ(AppendShownText(line, c.text), c.columns) << c.text;
        EXPECT_EQ(line, "x" + ShownText(c.text));
    }
}

TEST(ListingLine, ColumnCharactersKeepMarksWithTheirLetters) {
    const std::string text = "a\xE6\xBC\xA2"
                             "e\xCC\x81\xFF"
                             "b";
    const std::vector<ColumnCharacter> characters = ColumnCharacters(text);
    const std::vector<std::tuple<size_t, size_t, size_t>> expected = {
        {0, 1, 1}, // a
        {1, 3, 2}, // a wide ideograph
        {4, 3, 1}, // e and its combining acute accent
        {7, 1, 1}, // a byte of no valid UTF-8
        {8, 1, 1}, // b
    };
    ASSERT_EQ(characters.size(), expected.size());
    size_t columns = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::make_tuple(characters[i].offset, characters[i].bytes, characters[i].columns),
                  expected[i])
            << i;
        columns += characters[i].columns;
    }
    EXPECT_EQ(columns, DisplayWidth(text));
}

TEST(ListingLine, ColumnsArePaddedByDisplayWidth) {
    const struct {
        std::string text;
        int width;
        std::string line;
    } cases[] = {
        {"\xC3\x9C"
         "bersicht.txt",
         16,
         "\xC3\x9C"
         "bersicht.txt   "},
        {"\xE6\xBC\xA2\xE5\xAD\x97", 13, "\xE6\xBC\xA2\xE5\xAD\x97         "},
        {"\xE6\xBC\xA2\xE5\xAD\x97", 4, "\xE6\xBC\xA2\xE5\xAD\x97 "}, // as wide as the column: one blank
        {"ABC", 5, "ABC  "},
    };
    for (const auto& c : cases) {
        std::string line;
        AppendColumnText(line, c.text, c.width);
        EXPECT_EQ(line, c.line) << c.text;
        std::string padded;
        AppendPadded(padded, c.text, static_cast<size_t>(c.width));
        EXPECT_EQ(DisplayWidth(padded), std::max<size_t>(DisplayWidth(c.text), size_t(c.width))) << c.text;
    }
}

TEST(ListingLine, AppendsFormattedNumbers) {
    for (const auto& c : kNumberCases) {
        SCOPED_TRACE(c.format);
        std::string line = "ab";
        ASSERT_TRUE(AppendFormatted(line, c.format, c.value));
        EXPECT_EQ(line, std::string("ab") + c.expected);
    }
}

struct TextCase {
    const char* format;
    std::string value;
    std::string expected;
};

TEST(ListingLine, AppendsFormattedTextsCutTo81) {
    const TextCase cases[] = {
        {"%-13s", "README.TXT", "README.TXT   "},
        {"%5s", "ab", "   ab"},
        {"%-2s", "a:", "a:"},
        {"%s", std::string(100, 'x'), std::string(81, 'x')},
        {"%-90s", "a", "a" + std::string(80, ' ')},
        {"%.3s", "abcdef", "abc"},
        {"%-4ls", "ab", "ab  "}, // "l" marks a far pointer in the 16-bit formatter
        {"%s", "100% %d %s", "100% %d %s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        std::string line;
        ASSERT_TRUE(AppendFormatted(line, c.format, c.value));
        EXPECT_EQ(line, c.expected);
    }
}

TEST(ListingLine, RefusesFormatsThatDoNotFitTheValue) {
    for (const char* format :
         {"%s", "%n", "%lu %lu", "%*d", "100%", "no conversion", "%lld", "%hd", "%f", "%1000d", ""}) {
        SCOPED_TRACE(format);
        std::string line = "keep";
        EXPECT_FALSE(AppendFormatted(line, format, 1u));
        EXPECT_EQ(line, "keep");
    }
    for (const char* format : {"%lu", "%d", "%s %s", "%c", "%hs"}) {
        SCOPED_TRACE(format);
        std::string line = "keep";
        EXPECT_FALSE(AppendFormatted(line, format, std::string("x")));
        EXPECT_EQ(line, "keep");
    }
}

TEST(ListingLine, AppendBlanksAtMost24) {
    const std::pair<int, size_t> cases[] = {{0, 0}, {-5, 0}, {1, 1}, {13, 13}, {24, 24}, {30, 24}};
    for (const auto& [count, blanks] : cases) {
        SCOPED_TRACE(count);
        std::string line = "x";
        AppendBlanks(line, count);
        EXPECT_EQ(line, "x" + std::string(blanks, ' '));
    }
}

// 64-bit numbers right-aligned in their width, a longer one whole.
TEST(ListingLine, AppendNumberRightAlignsAnyValue) {
    const struct {
        int64_t value;
        int width;
        const char* expected;
    } cases[] = {
        {0, 8, "       0"},
        {1234, 8, "    1234"},
        {-5, 8, "      -5"},
        {2147483647, 8, "2147483647"},
        {6'000'000'000, 12, "  6000000000"},
        {INT64_MAX, 8, "9223372036854775807"},
        {INT64_MIN, 8, "-9223372036854775808"},
        {7, 0, "7"},
        {7, -3, "7"},
    };
    for (const auto& c : cases) {
        std::string line = "x";
        AppendNumber(line, c.value, c.width);
        EXPECT_EQ(line, std::string("x") + c.expected) << c.value << " in " << c.width;
    }
}

} // namespace
} // namespace shelfmap
