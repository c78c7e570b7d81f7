#include "search/RealNamePattern.h"

namespace shelfmap {

RealNamePattern::RealNamePattern(std::string_view pattern) : pattern_(pattern) {
    for (char& c : pattern_) c = AsciiUpper(c);
    const auto literal = [](char c) { return c != '*' && c != '?'; };
    if (!pattern_.empty() && literal(pattern_.front())) first_ = pattern_.front();
    if (!pattern_.empty() && literal(pattern_.back())) last_ = pattern_.back();
    if (last_ != 0 && pattern_.size() >= 2 && literal(pattern_[pattern_.size() - 2]))
        beforeLast_ = pattern_[pattern_.size() - 2];
    star_ = pattern_.find('*');
    oneStar_ = star_ != std::string::npos && pattern_.find('*', star_ + 1) == std::string::npos &&
               pattern_.find('?') == std::string::npos;
}

// The usual one-pass wildcard match: on a mismatch after a *, the * takes one character more and
// the rest is tried again from there. Only the last * needs to be remembered, so the time stays
// within the product of the two lengths and no recursion can run deep.
bool RealNamePattern::MatchesAnywhere(std::string_view name) const {
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern_.size() && pattern_[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern_.size() && (pattern_[p] == '?' || pattern_[p] == AsciiUpper(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern_.size() && pattern_[p] == '*') ++p;
    return p == pattern_.size();
}

} // namespace shelfmap
