#include "scan/LabelText.h"

#include "scan/AddDiskSteps.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

TEST(LabelText, LegalAndIllegalLabels) {
    for (const char* legal : {"MY DISK", "DISK12", "work", "ABCDEFGHIJK", "A-B_C~1"})
        EXPECT_TRUE(IsLegalLabelText(legal)) << legal;
    for (const char* illegal : {"", "MY.DISK", "ABCDEFGHIJKL", "A&B", "A*", "A+", "A,", "A/", "A:", "A;",
                                "A<", "A=", "A>", "A?", "A[", "A\\", "A]", "A|"})
        EXPECT_FALSE(IsLegalLabelText(illegal)) << illegal;
}

} // namespace
} // namespace shelfmap

namespace shelfmap {
namespace {

// Control characters in a label: C0, DEL and C1 (as UTF-8, and as a lone byte of an 8-bit set)
// are refused by both rules, the command line's and the Unlabelled Disk dialog's; printable
// UTF-8 is not.
TEST(LabelText, ControlCharactersAreRefused) {
    const struct {
        const char* what;
        std::string label;
        bool control;
    } cases[] = {
        {"line feed", "EV\nIL", true},
        {"escape",
         "EV\x1B"
         "c",
         true},
        {"tab", "A\tB", true},
        {"NUL", std::string("A\0B", 3), true},
        {"unit separator", "A\x1F", true},
        {"DEL", "A\x7F", true},
        {"C1 CSI in UTF-8",
         "A\xC2\x9B"
         "2J",
         true},
        {"C1 NEL in UTF-8", "A\xC2\x85", true},
        {"lone C1 byte",
         "A\x9B"
         "2J",
         true},
        {"lone 0x80", "A\x80", true},
        {"no-break space",
         "A\xC2\xA0"
         "B",
         false},
        {"umlaut",
         "\xC3\x9C"
         "BER",
         false},
        {"lone byte above C1", "A\xA0", false},
        {"plain", "MY DISK", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HoldsControlCharacter(c.label), c.control) << c.what;
        if (c.control) {
            EXPECT_FALSE(IsLegalLabelText(c.label)) << c.what;
            EXPECT_FALSE(IsLegalVolumeName(c.label)) << c.what;
        } else {
            EXPECT_TRUE(IsLegalLabelText(c.label)) << c.what;
            EXPECT_TRUE(IsLegalVolumeName(c.label)) << c.what;
        }
    }
}

} // namespace
} // namespace shelfmap
