#include "scan/LabelText.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

TEST(LabelText, LegalAndIllegalLabels) {
    for (const char* legal : {"MY DISK", "DISK12", "work", "ABCDEFGHIJK", "A-B_C~1"})
        EXPECT_TRUE(IsLegalLabelText(legal)) << legal;
    for (const char* illegal : {"", "MY.DISK", "ABCDEFGHIJKL", "A&B", "A*", "A+", "A,", "A/", "A:", "A;", "A<", "A=",
                                "A>", "A?", "A[", "A\\", "A]", "A|"})
        EXPECT_FALSE(IsLegalLabelText(illegal)) << illegal;
}

} // namespace
} // namespace shelfmap
