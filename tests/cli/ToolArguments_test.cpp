/*
 * Checks how command line words are split into options and positionals, and how single values are
 * read: sizes, volume numbers, new numbers and dates. ParseToolArguments returns a problem as
 * text, empty on success, and fills a ToolArguments. The value parsers return a bool and write
 * through references; those for dates and new numbers judge the form and leave the final range
 * check to the caller.
 */
#include "cli/ToolArguments.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

// true marks an option that takes a value, given as the next word or after an equals sign.
const std::vector<ToolOption> kOptions = {{"min-size", true}, {"timing", false}};

TEST(ToolArguments, OptionsAndPositionals) {
    ToolArguments a;
    EXPECT_EQ(ParseToolArguments({"x.cat", "--min-size", "10", "*.TXT", "--timing"}, kOptions, a), "");
    EXPECT_EQ(a.positional, (std::vector<std::string>{"x.cat", "*.TXT"}));
    EXPECT_EQ(a.values.at("min-size"), "10");
    EXPECT_TRUE(a.Has("timing"));
    EXPECT_FALSE(a.help);

    // A lone - is a positional. The -- is dropped and turns what follows into positionals, so
    // --timing sets no flag and -h asks for no help.
    ToolArguments b;
    EXPECT_EQ(ParseToolArguments({"--min-size=5", "--min-size=7", "-", "--", "--timing", "-h"}, kOptions, b),
              "");
    EXPECT_EQ(b.values.at("min-size"), "7"); // the last one wins
    EXPECT_EQ(b.positional, (std::vector<std::string>{"-", "--timing", "-h"}));
    EXPECT_FALSE(b.Has("timing"));
    EXPECT_FALSE(b.help);
}

TEST(ToolArguments, OneLetterFormOfAFlag) {
    const std::vector<ToolOption> options = {{"quiet", false, 'q'}, {"min-size", true}};
    ToolArguments a;
    EXPECT_EQ(ParseToolArguments({"x.cat", "-q"}, options, a), "");
    EXPECT_TRUE(a.Has("quiet"));
    EXPECT_EQ(a.positional, (std::vector<std::string>{"x.cat"}));
    ToolArguments b;
    EXPECT_EQ(ParseToolArguments({"-m"}, options, b), "unknown option -m"); // min-size has none
    ToolArguments c;
    // One-letter flags cannot be bundled: -qq is refused rather than read as -q twice.
    EXPECT_EQ(ParseToolArguments({"-qq"}, options, c), "unknown option -qq");
    ToolArguments d;
    EXPECT_EQ(ParseToolArguments({"--", "-q"}, options, d), "");
    EXPECT_FALSE(d.Has("quiet"));
}

TEST(ToolArguments, Problems) {
    const struct {
        std::vector<std::string> args;
        const char* problem;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--min-size"}, "option --min-size needs a value"},
        {{"--timing=1"}, "option --timing takes no value"},
    };
    for (const auto& c : cases) {
        ToolArguments a;
        EXPECT_EQ(ParseToolArguments(c.args, kOptions, a), c.problem);
    }
}

TEST(ToolArguments, Numbers) {
    int64_t size = -1;
    const int64_t dos = 2147483647;
    EXPECT_TRUE(ParseSizeArgument("0", dos, size));
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(ParseSizeArgument("2147483647", dos, size));
    EXPECT_EQ(size, 2147483647);
    EXPECT_TRUE(ParseSizeArgument("12k", dos, size));
    EXPECT_EQ(size, 12 * 1024);
    EXPECT_TRUE(ParseSizeArgument("1G", dos, size));
    EXPECT_EQ(size, 1 << 30);
    // Both 2147483648 and 2G are 2^31, one beyond the limit passed in; fractions, signs and blanks
    // are refused as well.
    for (const char* bad : {"", "-1", "2147483648", "99999999999", "1e3", " 1", "2G", "k", "12kb", "1.5G"})
        EXPECT_FALSE(ParseSizeArgument(bad, dos, size)) << bad;

    uint16_t volume = 0;
    EXPECT_TRUE(ParseVolumeArgument("65535", volume));
    EXPECT_EQ(volume, 65535);
    // Volume numbers run from 1 to 65535, so 0 is refused although a uint16_t could hold it.
    for (const char* bad : {"0", "65536", "B1", ""})
        EXPECT_FALSE(ParseVolumeArgument(bad, volume)) << bad;
}

// The number renumber is to give: 0 and numbers beyond a volume number's reach parse, for the
// catalog to refuse them as out of range.
TEST(ToolArguments, NewNumbers) {
    // 4294967295 is the largest uint32_t; the next number is in the refused list below and must
    // not wrap to 0.
    const struct {
        const char* text;
        uint32_t number;
    } good[] = {{"0", 0}, {"9999", 9999}, {"70000", 70000}, {"4294967295", 4294967295u}};
    for (const auto& c : good) {
        // Starting at 1 makes the case of 0 fail if the parser does not write its result.
        uint32_t number = 1;
        EXPECT_TRUE(ParseNewNumberArgument(c.text, number)) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
    uint32_t number = 0;
    for (const char* bad : {"4294967296", "12345678901", "-1", "1e3", "B1", ""})
        EXPECT_FALSE(ParseNewNumberArgument(bad, number)) << bad;
}

TEST(ToolArguments, Dates) {
    unsigned y = 0, m = 0, d = 0;
    EXPECT_TRUE(ParseDateArgument("1993-12-14", y, m, d));
    EXPECT_EQ(y, 1993u);
    EXPECT_EQ(m, 12u);
    EXPECT_EQ(d, 14u);
    EXPECT_TRUE(ParseDateArgument("1993-13-99", y, m, d)); // the range is checked by the caller
    // The form is exactly four, two and two digits joined by hyphens, with nothing after them.
    for (const char* bad : {"93-12-14", "1993/12/14", "1993-1-14", "1993-12-1", "1993-12-14x", "199a-12-14"})
        EXPECT_FALSE(ParseDateArgument(bad, y, m, d)) << bad;
}

} // namespace
} // namespace shelfmap
