// The type-ahead's prefix rule: a typed text begins a name when both are folded, in any case,
// composed or decomposed, and never when the name is shorter or differs.
#include "common/NameFold.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

struct PrefixCase {
    const char* name;
    const char* typed;
    bool begins;
};

TEST(FoldedStartsWith, TableOfCases) {
    const PrefixCase cases[] = {
        {"REPORT.DOC", "rep", true},
        {"report.doc", "REP", true},
        {"Report.doc", "report.doc", true},
        {"REPORT.DOC", "report.doc.bak", false}, // longer than the name
        {"REPORT.DOC", "ep", false},             // inside, not at the start
        {"\xC3\x9C"
         "bersicht 2024.txt",
         "\xC3\xBC"
         "ber",
         true}, // Ü typed as ü
        {"u\xCC\x88"
         "bersicht.txt",
         "\xC3\x9C"
         "b",
         true}, // decomposed name, composed Ü typed
        {"Stra\xC3\x9F"
         "e.txt",
         "strasse", true}, // ß folds to ss
        {"readme", "", true},
        {"", "a", false},
        {"\xFF"
         "raw",
         "\xFF"
         "r",
         true}, // bytes that are not UTF-8 match themselves
        {"\xFE"
         "raw",
         "\xFF", false},
    };
    for (const PrefixCase& c : cases)
        EXPECT_EQ(FoldedStartsWith(c.name, c.typed), c.begins) << c.name << " / " << c.typed;
}

} // namespace
} // namespace shelfmap
