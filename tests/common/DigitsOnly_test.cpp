/*
 * Runs KeepDigitsOnly over a table of texts and checks both the text kept and the number of beeps.
 */
#include "common/DigitsOnly.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

struct DigitsCase {
    std::string text;
    std::string expected;
    int beeps;
};

TEST(DigitsOnly, CutsBeforeTheFirstNonDigitAndBeepsForEach) {
    // Non-digits after the cut still beep: "1a2b3c" keeps "1" but beeps three times. In 127 digits
    // plus "xy", x is the 128th character and y lies beyond, hence one beep.
    const DigitsCase cases[] = {
        {"", "", 0},
        {"1993", "1993", 0},
        {"12x45", "12", 1},
        {"x", "", 1},
        {"1a2b3c", "1", 3},
        {" 12", "", 1},
        {"12\xC3\xA9"
         "3",
         "12", 1},                                                     // é is one character, one beep
        {std::string(130, '1') + "x", std::string(130, '1') + "x", 0}, // beyond the 128 looked at
        {std::string(127, '1') + "xy", std::string(127, '1'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DigitsOnlyResult result = KeepDigitsOnly(c.text);
        EXPECT_EQ(result.text, c.expected);
        EXPECT_EQ(result.beeps, c.beeps);
    }
}

} // namespace
} // namespace shelfmap
