// The criteria `shelfmap search` builds from its arguments, and which problem it reports when
// several are wrong at once: every size is read before any date, the first date wholly (its
// writing and its range) before the last, and the checks of the bounds as a whole come last.
#include "cli/ToolCommands.h"

#include "search/ComplexSearch.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

// Builds the parsed arguments by hand, without the command line parser. The first positional is
// the catalog and the second the pattern. nullptr leaves the pattern out, while "" passes an empty
// one; the first two cases below show that both count as no criterion.
ToolArguments Arguments(const char* pattern, const std::map<std::string, std::string>& values) {
    ToolArguments a;
    a.positional.push_back("home.cat");
    if (pattern != nullptr) a.positional.push_back(pattern);
    a.values = values;
    return a;
}

// One text serves both a date that is out of range and a first date that lies after the last. A
// wrongly written date has its own message, which names the option and quotes the value.
const std::string kDates = "Invalid or Illogical dates";
const std::string kSizes = "Illogical Sizes";

TEST(SearchArguments, ProblemsAndWhichComesFirst) {
    // The values sit in a std::map, so the order they were typed in is lost and first-date sorts
    // before min-size. Which problem comes first must therefore be decided by the function:
    // min-size -5 with max-size y reports min-size, though max-size is the earlier key. The
    // pattern's length goes before the sizes: 13 characters win over a bad min-size.
    const struct {
        const char* pattern;
        std::map<std::string, std::string> values;
        std::string problem;
    } cases[] = {
        {nullptr, {}, "At least one search argument is required"},
        {"", {}, "At least one search argument is required"},
        {"ABCDEFGHIJKLM", {}, "the pattern 'ABCDEFGHIJKLM' is longer than 12 characters"},
        {"ABCDEFGHIJKLM", {{"min-size", "x"}}, "the pattern 'ABCDEFGHIJKLM' is longer than 12 characters"},
        {nullptr, {{"min-size", "x"}}, "--min-size needs a size in bytes (0 to 2147483647), not 'x'"},
        {nullptr,
         {{"max-size", "2147483648"}},
         "--max-size needs a size in bytes (0 to 2147483647), not '2147483648'"},
        {nullptr,
         {{"min-size", "-5"}, {"max-size", "y"}},
         "--min-size needs a size in bytes (0 to 2147483647), not '-5'"},
        {nullptr, {{"min-size", "10"}, {"max-size", "5"}}, kSizes},
        {nullptr,
         {{"first-date", "93-01-01"}},
         "--first-date needs a date written YYYY-MM-DD, not '93-01-01'"},
        {nullptr,
         {{"last-date", "1993/01/01"}},
         "--last-date needs a date written YYYY-MM-DD, not '1993/01/01'"},
        {nullptr, {{"first-date", "1979-12-31"}}, kDates},
        {nullptr, {{"last-date", "2108-01-01"}}, kDates},
        {nullptr, {{"first-date", "1993-00-01"}}, kDates},
        {nullptr, {{"first-date", "1993-13-01"}}, kDates},
        {nullptr, {{"last-date", "1993-01-00"}}, kDates},
        {nullptr, {{"last-date", "1993-01-32"}}, kDates},
        {nullptr, {{"first-date", "2020-02-30"}}, kDates}, // a day the month does not have
        {nullptr, {{"last-date", "2021-02-29"}}, kDates},
        {nullptr, {{"first-date", "1994-01-01"}, {"last-date", "1993-12-31"}}, kDates},
        // A stamp of 2044 or later lies below every earlier one, as everywhere in the search.
        {nullptr, {{"first-date", "2000-01-01"}, {"last-date", "2050-01-01"}}, kDates},
        // Sizes are read before dates, the first date before the last.
        {nullptr,
         {{"min-size", "x"}, {"first-date", "bad"}},
         "--min-size needs a size in bytes (0 to 2147483647), not 'x'"},
        {nullptr,
         {{"max-size", "x"}, {"last-date", "1993-13-01"}},
         "--max-size needs a size in bytes (0 to 2147483647), not 'x'"},
        {nullptr,
         {{"first-date", "bad"}, {"last-date", "1993-13-01"}},
         "--first-date needs a date written YYYY-MM-DD, not 'bad'"},
        {nullptr, {{"first-date", "1993-13-01"}, {"last-date", "bad"}}, kDates},
        // A wrongly written argument comes first, then the order of the dates, then that of the sizes.
        {nullptr,
         {{"min-size", "10"}, {"max-size", "5"}, {"last-date", "bad"}},
         "--last-date needs a date written YYYY-MM-DD, not 'bad'"},
        {nullptr, {{"min-size", "10"}, {"max-size", "5"}, {"first-date", "1993-13-01"}}, kDates},
        {"*",
         {{"min-size", "10"}, {"max-size", "5"}, {"first-date", "1994-01-01"}, {"last-date", "1993-01-01"}},
         kDates},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SearchCriteria criteria;
        // The returned text is empty on success and otherwise the message of the first problem.
        // Passing false selects DOS names, hence the limits of 12 characters for the pattern and
        // 2147483647 for sizes.
        EXPECT_EQ(SearchCriteriaFromArguments(Arguments(cases[i].pattern, cases[i].values), false, criteria),
                  cases[i].problem)
            << "case " << i;
    }
}

// With long names the sizes are 64-bit and may carry a binary suffix; the pattern is kept as
// typed, since the long-name rule ignores case itself. --path lifts the DOS pattern's 12
// characters in either mode.
TEST(SearchArguments, LongNamesSizesSuffixesAndPaths) {
    const int64_t none = kNoBound;
    // Suffixes multiply by powers of 1024 and may be of either case: 3G is 3 * 2^30 = 3221225472,
    // which needs long names, and 2G = 2^31 is already one beyond the DOS limit. 8388608T is 2^23
    // * 2^40 = 2^63, one beyond the largest int64_t, and must be refused rather than wrap. A
    // suffix needs digits before it and nothing after it.
    const struct {
        bool longNames;
        const char* pattern;
        std::map<std::string, std::string> values;
        std::string problem;
        int64_t minSize, maxSize;
        const char* longPattern;
    } cases[] = {
        {true, "übersicht*", {}, "", none, none, "übersicht*"},
        {true, nullptr, {{"min-size", "3000000000"}}, "", 3'000'000'000, none, ""},
        {true, nullptr, {{"min-size", "3G"}, {"max-size", "1t"}}, "", 3LL << 30, 1LL << 40, ""},
        {true, nullptr, {{"min-size", "500k"}, {"max-size", "2M"}}, "", 500 << 10, 2 << 20, ""},
        {true, nullptr, {{"max-size", "9223372036854775807"}}, "", none, 9223372036854775807LL, ""},
        {true,
         nullptr,
         {{"max-size", "9223372036854775808"}},
         "--max-size needs a size in bytes (0 to 9223372036854775807), not '9223372036854775808'",
         none,
         none,
         ""},
        {true,
         nullptr,
         {{"max-size", "8388608T"}},
         "--max-size needs a size in bytes (0 to 9223372036854775807), not '8388608T'",
         none,
         none,
         ""},
        {true,
         nullptr,
         {{"min-size", "12KB"}},
         "--min-size needs a size in bytes (0 to 9223372036854775807), not '12KB'",
         none,
         none,
         ""},
        {true,
         nullptr,
         {{"min-size", "G"}},
         "--min-size needs a size in bytes (0 to 9223372036854775807), not 'G'",
         none,
         none,
         ""},
        {false, nullptr, {{"min-size", "1G"}}, "", 1 << 30, none, ""},
        {false,
         nullptr,
         {{"min-size", "2G"}},
         "--min-size needs a size in bytes (0 to 2147483647), not '2G'",
         none,
         none,
         ""},
        {false, "*/2019/*.jpeg", {{"path", ""}}, "", none, none, "*/2019/*.JPEG"}, // upper case, as --dos
                                                                                   // takes it
        {true, "*/2019/*", {{"path", ""}}, "", none, none, "*/2019/*"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::string what = "case " + std::to_string(i);
        SearchCriteria criteria;
        // ASSERT ends the whole test at the first mismatch, since criteria from an unexpected
        // answer are not worth comparing; the index in the message tells the row.
        ASSERT_EQ(SearchCriteriaFromArguments(Arguments(c.pattern, c.values), c.longNames, criteria),
                  c.problem)
            << what;
        // The contents of criteria are not checked after a refusal, so the bounds in those rows
        // have no effect.
        if (!c.problem.empty()) continue;
        EXPECT_EQ(criteria.minSize, c.minSize) << what;
        EXPECT_EQ(criteria.maxSize, c.maxSize) << what;
        EXPECT_EQ(criteria.longPattern, c.longPattern) << what;
        // path is a flag: its value is empty, and its presence in the map is what counts.
        EXPECT_EQ(criteria.matchPath, c.values.count("path") != 0) << what;
    }
}

TEST(SearchArguments, CriteriaOfAGoodSearch) {
    // This is a const initialized with a constant, so the braces below may also put it into the
    // int32_t date fields. A value known just at run time would be a narrowing error there.
    const int64_t none = kNoBound;
    // A first date starts at 00:00:00 and a last date ends at 23:59:59, so 1993-12-01 given for
    // both covers that whole day. Equal sizes are a valid range too, and 0 is accepted as a bound.
    // The pattern of 12 characters is the longest that DOS mode takes without path.
    const struct {
        const char* pattern;
        std::map<std::string, std::string> values;
        const char* storedPattern;
        int64_t minSize, maxSize;
        int32_t firstDate, lastDate;
    } cases[] = {
        {"*.txt", {}, "*.TXT", none, none, kNoBound, kNoBound},
        {"ABCDEFGHIJKL", {}, "ABCDEFGHIJKL", none, none, none, none},
        {nullptr, {{"min-size", "0"}}, "", 0, none, none, none},
        {nullptr, {{"min-size", "100"}, {"max-size", "100"}}, "", 100, 100, none, none},
        {nullptr, {{"max-size", "2147483647"}}, "", none, 2147483647, none, none},
        {nullptr,
         {{"first-date", "1980-01-01"}, {"last-date", "2043-12-31"}},
         "",
         none,
         none,
         static_cast<int32_t>(PackStamp(1980, 1, 1, 0, 0, 0)),
         static_cast<int32_t>(PackStamp(2043, 12, 31, 23, 59, 59))},
        {nullptr,
         {{"first-date", "1993-12-01"}, {"last-date", "1993-12-01"}},
         "",
         none,
         none,
         static_cast<int32_t>(PackStamp(1993, 12, 1, 0, 0, 0)),
         static_cast<int32_t>(PackStamp(1993, 12, 1, 23, 59, 59))},
        // The last year a stamp holds is taken; a leap day where there is one.
        {nullptr,
         {{"first-date", "2020-02-29"}},
         "",
         none,
         none,
         static_cast<int32_t>(PackStamp(2020, 2, 29, 0, 0, 0)),
         none},
        {nullptr,
         {{"last-date", "2107-12-31"}},
         "",
         none,
         none,
         none,
         static_cast<int32_t>(PackStamp(2107, 12, 31, 23, 59, 59))},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::string what = "case " + std::to_string(i);
        SearchCriteria criteria;
        ASSERT_EQ(SearchCriteriaFromArguments(Arguments(c.pattern, c.values), false, criteria), "") << what;
        // Compares the characters; EXPECT_EQ on C strings would compare addresses.
        EXPECT_STREQ(criteria.pattern, c.storedPattern) << what;
        EXPECT_EQ(criteria.minSize, c.minSize) << what;
        EXPECT_EQ(criteria.maxSize, c.maxSize) << what;
        // Dates are compared as int32_t, the type the table casts its stamps to. 2107-12-31 is
        // accepted as a last date on its own, although the range from 2000 to 2050 is refused
        // above because the later stamp compares as the smaller.
        EXPECT_EQ(criteria.firstDate, c.firstDate) << what;
        EXPECT_EQ(criteria.lastDate, c.lastDate) << what;
    }
}

} // namespace
} // namespace shelfmap
