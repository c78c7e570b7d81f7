// The long-name pattern against a reference written plainly here: both name and pattern folded by
// the one fold (common/NameFold.h), the pattern taken apart by the shell's rules, and the match
// decided by trying every split (a table over pattern and name positions). NamePattern answers
// patterns of literals and stars on ASCII names by a substring search of the lowered name and
// everything else by its general rule; over names of every kind (8.3, long ASCII, UTF-8 composed
// and decomposed, characters that fold to ASCII from beyond it, bytes that are not UTF-8) both
// paths must answer as the reference does.
#include "common/NameFold.h"
#include "search/NamePattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

struct RefToken {
    enum Kind { Literal, One, Star, Class } kind;
    uint32_t code = 0;
    bool negated = false;
    std::vector<std::pair<uint32_t, uint32_t>> ranges{};

    bool Takes(uint32_t c) const {
        if (kind == Literal) return c == code;
        if (kind == One) return true;
        bool in = false;
        for (const auto& [low, high] : ranges)
            in = in || (c >= low && c <= high);
        return in != negated;
    }
};

// The folded pattern in tokens: * any run, ? one character, [...] a class ([!...] or [^...] for
// none of it; a ] right after the opening belongs to it; a - between two characters a range), a
// backslash takes the next character literally, a [ without its ] is itself.
std::vector<RefToken> RefTokens(const std::string& pattern) {
    std::vector<int32_t> folded;
    FoldToCodePoints(pattern, folded);
    const size_t n = folded.size();
    const auto at = [&](size_t i) { return static_cast<uint32_t>(folded[i]); };
    std::vector<RefToken> tokens;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = at(i);
        if (c == '*') {
            tokens.push_back({RefToken::Star});
        } else if (c == '?') {
            tokens.push_back({RefToken::One});
        } else if (c == '\\' && i + 1 < n) {
            tokens.push_back({RefToken::Literal, at(++i)});
        } else if (c == '[') {
            size_t j = i + 1;
            RefToken token{RefToken::Class};
            if (j < n && (at(j) == '!' || at(j) == '^')) {
                token.negated = true;
                ++j;
            }
            const size_t start = j;
            while (j < n && (at(j) != ']' || j == start))
                ++j;
            if (j >= n) {
                tokens.push_back({RefToken::Literal, c});
                continue;
            }
            for (size_t k = start; k < j; ++k) {
                if (k + 2 < j && at(k + 1) == '-') {
                    token.ranges.emplace_back(at(k), at(k + 2));
                    k += 2;
                } else {
                    token.ranges.emplace_back(at(k), at(k));
                }
            }
            tokens.push_back(token);
            i = j;
        } else {
            tokens.push_back({RefToken::Literal, c});
        }
    }
    return tokens;
}

// matches[t][i]: the tokens from t on take the name's code points from i on, exactly. No pattern
// at all puts no condition on the name.
bool RefMatches(const std::string& pattern, const std::string& name) {
    if (pattern.empty()) return true;
    const std::vector<RefToken> tokens = RefTokens(pattern);
    std::vector<int32_t> codes;
    FoldToCodePoints(name, codes);
    const size_t nt = tokens.size();
    const size_t nc = codes.size();
    std::vector<std::vector<char>> matches(nt + 1, std::vector<char>(nc + 1, 0));
    matches[nt][nc] = 1;
    for (size_t t = nt; t-- > 0;) {
        for (size_t i = nc + 1; i-- > 0;) {
            const RefToken& token = tokens[t];
            if (token.kind == RefToken::Star)
                matches[t][i] = matches[t + 1][i] || (i < nc && matches[t][i + 1]);
            else
                matches[t][i] =
                    i < nc && token.Takes(static_cast<uint32_t>(codes[i])) && matches[t + 1][i + 1];
        }
    }
    return matches[0][0] != 0;
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {
        // 8.3 names as the name field holds them.
        "README", "README.TXT", "FOO.BAR", "XFOOX.C", "IMG_0001.JPG", "A", "~$FOO.DOC", "NOTES~1.MD",
        // Long ASCII names, in any case.
        "project-notes-2021-03.md", "img_20190714_160210.jpeg", "Project-NOTES-final.MD", "readme",
        "ReadMe.md", "read", "backup.tar.gz", "backup.TAR.GZ", "foo", "foofoo", "fofoo", "ffoo.txt",
        "my foo bar.txt", "barfoo", "report-final-v2.pdf", "report.pdf", "final-report.pdf", ".hidden",
        "a.b.c", "strasse.txt", "STRASSE", "kelvin", "KELVIN.K", "sss", "aaa", "aaaa", "fofoofoo",
        "music.mp3", "xx", "what?.txt", "star*name", "[abc].txt", "back\\slash",
        std::string(300, 'x') + "foo" + std::string(20, 'y'),
        // UTF-8: composed, decomposed, and characters that fold to ASCII from beyond it.
        "Übersicht 2024.txt", "übersicht.txt", "U\u0308bersicht.txt", "ÜBER", "Müller.TXT", "grüße.md",
        "GRÜSSE.md", "straße.txt", "STRAẞE", "\u212Aelvin.txt", "\u212A", "\u017Fss.txt", "ſ", "Kafé.txt",
        "Kafe\u0301.txt", "cafe\u0301", "readme\u0301.md", "ΣΊΣΥΦΟΣ.txt", "σίσυφος", "日本語のファイル.txt",
        "ﬁle.txt", "FILE.txt", "\u0130stanbul",
        // Bytes that are not UTF-8: lone, truncated, overlong.
        "\xff", "a\xff.txt", "A\xFF.TXT", "foo\xff", "\xfe\xff", "\xc3", "\xc3(foo",
        "\x80"
        "foo\x80",
        "\xe2\x84", "\xc0\xaf", "fo\xe2\x84o"};
    return names;
}

TEST(NamePattern, AgreesWithTheReferenceOnEveryShapeOfPattern) {
    const char* const patterns[] = {
        // Substrings, prefixes, suffixes, several stars: the literal runs.
        "*foo*", "*FOO*", "*Foo*", "*f*", "*.*", "*notes*", "*2019*", "*_2019*", "*report*final*",
        "*report*.pdf", "report*final*", "report*", "read*", "READ*", "readme", "README", "*.gz", "*.GZ",
        "*.tar.gz", "*.md", "foo", "foo*foo", "*foo*foo*", "fo*oo", "f*o*o", "*o*o*o*", "**foo**", "*xx*",
        "x*x", "*y", "*x*y*", "a.b.c", "*.", ".*", "*aa*aa*", "*ofo*ofoo*", "*hidden", "*~1*", "*$*",
        // With ?, classes and escapes: the general rule.
        "*f?o*", "?oo*", "*.[jp]*", "*[0-9]*", "*[!a-z]*", "[a-z]*", "*\\**", "*\\?*", "what\\?.txt",
        "star\\*name", "*[*", "[abc].txt", "\\[abc].txt", "*\\\\*", "back\\\\slash", "*[]]*",
        // Beyond ASCII, and letters whose folds come from beyond it.
        "*über*", "*ÜBER*", "über*", "*u\u0308ber*", "*uber*", "*ü*", "*ß*", "*STRASSE*", "*straße*", "*ẞ*",
        "gr*ße*", "*ss*", "*s*", "*S*", "ſ*", "*ſ*", "*k*", "*K*", "*\u212A*", "k*", "*kelvin*", "*é*",
        "*e\u0301*", "*kaf*", "kafé*", "*fe*", "readme*", "readme.*", "*σ*", "*Σ*", "*Σίσυφος*", "*語*",
        "*ファイル*", "*fi*", "*ﬁ*", "*i̇*", "*stanbul",
        // Bytes that are not UTF-8 in the pattern.
        "*\xff*", "a\xff*", "*\xff", "\xc3*", "*\x80*", "*\xc0\xaf*", "*\xe2\x84*", "fo*"};
    for (const char* pattern : patterns) {
        const NamePattern compiled(pattern);
        for (const std::string& name : Names())
            EXPECT_EQ(compiled.Matches(name), RefMatches(pattern, name)) << pattern << " / " << name;
    }
}

// Patterns and names made at random from the characters that make the paths differ: letters in
// both cases, stars, ?, a class, an escape, a dot, letters beyond ASCII composed and not, the
// Kelvin sign and the long s, a byte that is not UTF-8.
TEST(NamePattern, AgreesWithTheReferenceOnRandomPatternsAndNames) {
    uint64_t seed = 7;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(seed >> 33) % below;
    };
    const char* const patternPieces[] = {"a",    "b",   "A", "s", "S",      "k", "*",    "*", "*",     "?",
                                         "[ab]", "\\*", ".", "ü", "\u212A", "ß", "\xff", "e", "\u0301"};
    const char* const namePieces[] = {"a", "b",    "A", "B",      "s",       "S",      "k",
                                      "K", ".",    "*", "ü",      "U\u0308", "\u212A", "\u017F",
                                      "ß", "\xff", "e", "\u0301", "x"};
    int matched = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string pattern;
        for (uint32_t i = 0, n = next(8); i < n; ++i)
            pattern += patternPieces[next(std::size(patternPieces))];
        // Most patterns of literals and stars alone, the shapes of the quick path.
        if (round % 2 == 0) {
            std::string plain;
            for (const char c : pattern)
                if (c != '?' && c != '[' && c != ']' && c != '\\') plain += c;
            pattern = plain;
        }
        const NamePattern compiled(pattern);
        for (int k = 0; k < 8; ++k) {
            std::string name;
            for (uint32_t i = 0, n = next(9); i < n; ++i)
                name += namePieces[next(k < 6 ? 9 : std::size(namePieces))]; // most of them ASCII
            const bool expected = RefMatches(pattern, name);
            matched += expected ? 1 : 0;
            ASSERT_EQ(compiled.Matches(name), expected) << pattern << " / " << name;
        }
    }
    // The random pairs must exercise both answers.
    EXPECT_GT(matched, 1000);
    EXPECT_LT(matched, 31000);
}

} // namespace
} // namespace shelfmap
