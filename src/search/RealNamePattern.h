#pragma once
// The pattern a search with long names matches a real name with (one a Linux file system gave,
// up to 255 bytes): the whole name against the whole pattern, as a shell matches file names,
// * standing for any run of characters (dots included) and ? for one byte, ASCII letters in
// either case. So the extension is what follows the last dot: "*.gz" finds "backup.tar.gz",
// "*.JPEG" finds "holiday.jpeg", and "holiday*" finds "holiday-2019.jpeg".
//
// The DOS names keep the rule of the 8.3 world (search/PatternPart.h); a real name is too long
// and too free for it ("README.markdown" has no three-letter extension, "a.b.c" has two dots).

#include "search/PatternPart.h"

#include <string>
#include <string_view>

namespace shelfmap {

class RealNamePattern {
public:
    explicit RealNamePattern(std::string_view pattern);
    bool Empty() const { return pattern_.empty(); }
    // The search asks for every record with a real name, so the quick answers come first: a name
    // whose first byte, or one of whose last two bytes, the pattern's literal there refuses, as
    // "A*.TXT" refuses "b.txt", "a.dat" and "a.ext". tail holds the name's last two bytes, the
    // last one second, 0 where the name is shorter.
    // False when no name with these first and last bytes can match.
    bool MayMatch(char head, const char (&tail)[2]) const {
        return (first_ == 0 || AsciiUpper(head) == first_) && (last_ == 0 || AsciiUpper(tail[1]) == last_) &&
               (beforeLast_ == 0 || AsciiUpper(tail[0]) == beforeLast_);
    }
    bool Matches(std::string_view name) const {
        if (first_ != 0 && (name.empty() || AsciiUpper(name[0]) != first_)) return false;
        if (oneStar_) return MatchesEnds(name);
        return MatchesAnywhere(name);
    }

private:
    // One star, no ?: the text before the star begins the name, the text after it ends it.
    bool MatchesEnds(std::string_view name) const {
        const size_t head = star_;
        const size_t tail = pattern_.size() - star_ - 1;
        if (name.size() < head + tail) return false;
        for (size_t i = 0; i < head; ++i)
            if (AsciiUpper(name[i]) != pattern_[i]) return false;
        for (size_t i = 0; i < tail; ++i)
            if (AsciiUpper(name[name.size() - tail + i]) != pattern_[star_ + 1 + i]) return false;
        return true;
    }
    bool MatchesAnywhere(std::string_view name) const;

    std::string pattern_; // in upper case
    char first_ = 0;       // the first character when it is neither * nor ?
    char last_ = 0;        // the last character when it is neither * nor ?
    char beforeLast_ = 0;  // the one before it when both are neither * nor ?
    bool oneStar_ = false; // exactly one *, and no ?
    size_t star_ = 0;      // where the one star is
};

} // namespace shelfmap
