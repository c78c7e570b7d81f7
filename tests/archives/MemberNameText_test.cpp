// Member names as UTF-8: well-formed UTF-8 kept, anything else read as code page 437; and names
// cut at a character's end.
#include "archives/MemberNameText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace shelfmap::test {
namespace {

struct NameCase {
    const char* what;
    std::string stored;
    bool statedUtf8;
    std::string want;
};

TEST(MemberNameText, NamesBecomeUtf8) {
    const NameCase cases[] = {
        {"ASCII", "README.TXT", false, "README.TXT"},
        {"empty", "", false, ""},
        {"UTF-8 from Linux, not flagged", "Müller-Straße.txt", false, "Müller-Straße.txt"},
        {"UTF-8, flagged", "Müller-Straße.txt", true, "Müller-Straße.txt"},
        {"four-byte UTF-8", "clef-\xF0\x9D\x84\x9E.txt", false, "clef-𝄞.txt"},
        {"code page 437 ü", "M\x81nchen.txt", false, "München.txt"},
        {"code page 437 Ü", "M\x9ALLER.TXT", false, "MÜLLER.TXT"},
        {"code page 437 ß", "GRO\xE1.TXT", false, "GROß.TXT"},
        {"code page 437 letters and box drawing", "\x8E\x99\x9A\xB0\xC9\xFE", false, "ÄÖÜ░╔■"},
        // A UTF-8 lead byte followed by something else is a DOS name: "├(".
        {"mix: lead byte without its continuation", "\xC3(1).TXT", false, "├(1).TXT"},
        {"mix: lead byte at the end", "CAF\xC3", false, "CAF├"},
        // One byte that is not UTF-8 makes the whole name a DOS name.
        {"mix: UTF-8 and a DOS byte", "M\xC3\xBCller-\x81.txt", false, "M├╝ller-ü.txt"},
        // Shaped like UTF-8 but not well-formed: an overlong form, a surrogate, above U+10FFFF.
        {"overlong form", "\xE0\x80\x80.TXT", false, "αÇÇ.TXT"},
        {"surrogate", "\xED\xA0\x80.TXT", false, "φáÇ.TXT"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, "⌠ÉÇÇ"},
        {"C0 lead byte", "\xC0\xAF", false, "└»"},
        // Stated UTF-8 is believed even where it is not.
        {"flagged but not UTF-8", "CAF\xE9", true, "CAF\xE9"},
        {"not flagged, same bytes", "CAF\xE9", false, "CAFΘ"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MemberNameAsUtf8(c.stored, c.statedUtf8), c.want);
    }
}

// Every byte from 0x80 on stands for a character of its own, none of them ASCII, each written as
// well-formed UTF-8.
TEST(MemberNameText, EveryHighByteIsADistinctCharacter) {
    std::set<std::string> seen;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string utf8 = Cp437ToUtf8(std::string(1, static_cast<char>(byte)));
        SCOPED_TRACE(byte);
        EXPECT_TRUE(IsWellFormedUtf8(utf8));
        EXPECT_GE(utf8.size(), 2u);
        seen.insert(utf8);
    }
    EXPECT_EQ(seen.size(), 128u);
    EXPECT_EQ(Cp437ToUtf8("Plain ASCII ~"), "Plain ASCII ~");
}

TEST(MemberNameText, PrefixEndsAtACharactersEnd) {
    const struct {
        std::string text;
        size_t maxBytes;
        std::string want;
    } cases[] = {
        {"abcdef", 4, "abcd"},
        {"abc", 3, "abc"},
        {"abc", 10, "abc"},
        {"aü", 2, "a"}, // ü is C3 BC: the cut would split it
        {"aü", 3, "aü"},
        {"a€b", 3, "a"}, // € is three bytes
        {"a€b", 4, "a€"},
        {"𝄞x", 3, ""}, // four bytes
        {"𝄞x", 4, "𝄞"},
        // Not UTF-8 (a name stated to be UTF-8 that is not): a run of continuation bytes longer
        // than any character's is cut where the count says.
        {"\x80\x80\x80\x80\x80\x80", 5, "\x80\x80\x80\x80\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.maxBytes));
        EXPECT_EQ(Utf8Prefix(c.text, c.maxBytes), c.want);
    }
}

} // namespace
} // namespace shelfmap::test
