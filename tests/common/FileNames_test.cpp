/*
 * Checks three helpers for file names and labels against tables: one detects wildcards, one takes
 * the dot out of a label, one splits a name into two parts.
 */
#include "common/FileNames.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

TEST(FileNames, HasWildcards) {
    // Only * and ? count as wildcards; a bracket set is ordinary text.
    const std::pair<const char*, bool> cases[] = {
        {"*.TXT", true}, {"READ?.ME", true}, {"README.TXT", false},
        {"", false},     {"[A-Z]", false},   {"A*", true},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HasWildcards(text), expected);
    }
}

TEST(FileNames, JoinVolumeLabelRemovesTheFirstDotOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"CATALOGS.D12", "CATALOGSD12"},
        {"DISK1", "DISK1"},
        {"", ""},
        {"A.B.C", "AB.C"},
        {".LEADING", "LEADING"},
        {"TRAIL.", "TRAIL"},
        {"MY DISK", "MY DISK"},
    };
    for (const auto& [label, expected] : cases) {
        SCOPED_TRACE(label);
        // JoinVolumeLabel edits its argument in place, so each case works on its own copy.
        std::string text = label;
        JoinVolumeLabel(text);
        EXPECT_EQ(text, expected);
    }
}

TEST(FileNames, SplitFileNameAtTheFirstDot) {
    struct Case {
        const char* name;
        const char* namePart;
        const char* extensionPart;
    };
    // The dot goes into neither part, and later dots stay in the extension. A trailing dot and no
    // dot both give an empty extension.
    const Case cases[] = {
        {"README.TXT", "README", "TXT"},
        {"READ.ME.TXT", "READ", "ME.TXT"},
        {"MAKEFILE", "MAKEFILE", ""},
        {".PROFILE", "", "PROFILE"},
        {"NAME.", "NAME", ""},
        {"", "", ""},
        {".", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old values show that both parts are overwritten, even when the result is empty.
        std::string namePart = "old", extensionPart = "old";
        SplitFileName(c.name, namePart, extensionPart);
        EXPECT_EQ(namePart, c.namePart);
        EXPECT_EQ(extensionPart, c.extensionPart);
    }
}

} // namespace
} // namespace shelfmap
