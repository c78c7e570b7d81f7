#pragma once
// The pattern of a search, prepared once so that each record's name is tested in place, in one
// walk over its 13-byte field, without splitting it first. The result is exactly MatchPattern's
// on the split parts (the tests check the two against each other); this form exists because the
// test runs once per record of the catalog, where the split and the wildcard checks of every
// call would cost more than the whole comparison.
//
// The walk follows the part rule: position by position, a literal must equal the field's
// character and ? takes any one character of the part; at the first * only the part's length
// is checked (at least the pattern part's length); after the last position the part must end.
// The name part of the field ends at its first dot or NUL, the extension part at its NUL.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shelfmap {

class CompiledPattern {
public:
    // From the two parts of a split pattern. An empty name part means no condition at all.
    CompiledPattern(std::string_view patternName, std::string_view patternExtension);

    bool AcceptsEveryName() const { return name_.length == 0; }

    bool Matches(const char (&field)[13]) const {
        size_t end = 0; // where the field's name part ends
        if (!MatchPart(name_, field, 0, false, end)) return false;
        const size_t extension = end < kField && field[end] == '.' ? end + 1 : end;
        size_t ignored = 0;
        return MatchPart(extension_, field, extension, true, ignored);
    }

private:
    static constexpr size_t kField = 13;
    struct Part {
        char chars[kField] = {};
        uint8_t length = 0;
        bool leadingStar = false;
    };

    static bool PartEnds(char c, bool extension) { return c == '\0' || (!extension && c == '.'); }

    // Tests the pattern part against the field's part that starts at `start`; `end` receives
    // where the field's part ends when the test gets that far.
    static bool MatchPart(const Part& p, const char (&field)[kField], size_t start, bool extension,
                          size_t& end) {
        if (extension && p.leadingStar) return true; // every extension, the empty one included
        size_t i = 0;
        for (; i < p.length; ++i) {
            const char c = p.chars[i];
            const size_t at = start + i;
            if (c == '*') {
                size_t e = at;
                while (e < kField && !PartEnds(field[e], extension))
                    ++e;
                end = e;
                return e - start >= p.length;
            }
            if (at >= kField || PartEnds(field[at], extension)) return false; // the field's part is shorter
            if (c != '?' && c != field[at]) return false;
        }
        const size_t at = start + i;
        end = at;
        return at >= kField || PartEnds(field[at], extension);
    }

    Part name_;
    Part extension_;
};

} // namespace shelfmap
