#pragma once
// The pattern a search with long names matches a real name with (one a Linux file system gave,
// up to 255 bytes): the whole name against the whole pattern, as a shell matches file names,
// * standing for any run of characters (dots included) and ? for one byte, ASCII letters in
// either case. So the extension is what follows the last dot: "*.gz" finds "backup.tar.gz",
// "*.JPEG" finds "holiday.jpeg", and "holiday*" finds "holiday-2019.jpeg".
//
// The DOS names keep the rule of the 8.3 world (search/PatternPart.h); a real name is too long
// and too free for it ("README.markdown" has no three-letter extension, "a.b.c" has two dots).

#include <string>
#include <string_view>

namespace shelfmap {

class RealNamePattern {
public:
    explicit RealNamePattern(std::string_view pattern);
    bool Empty() const { return pattern_.empty(); }
    bool Matches(std::string_view name) const;

private:
    std::string pattern_; // in upper case
};

} // namespace shelfmap
