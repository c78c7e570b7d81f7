#pragma once
// The pattern of a search, prepared once: its two parts ready for the part rule
// (search/PatternPart.h). It tests a name split into its parts (MatchPattern) or a record's
// 13-byte name field in place, in one walk without splitting it first; the search pass does the
// latter once per record of the catalog, where a split of every name would cost more than the
// whole comparison. Both tests apply the same rule; the tests check the two against each other.

#include "search/PatternPart.h"

#include <cstddef>
#include <string_view>

namespace shelfmap {

class CompiledPattern {
public:
    // From the two parts of a split pattern.
    CompiledPattern(std::string_view patternName, std::string_view patternExtension)
        : name_(patternName), extension_(patternExtension) {}

    // An empty name part, as in ".TXT": the search puts no condition on the name at all.
    bool AcceptsEveryName() const { return name_.length == 0; }

    // The character every matching name begins with (in the pattern's case), or 0 when the
    // pattern's name part begins with * or ?: a test of it alone refuses most names.
    char FirstLiteral() const {
        const char c = name_.chars[0];
        return name_.length == 0 || c == '*' || c == '?' ? '\0' : c;
    }

    // A name split at its first dot.
    bool Matches(std::string_view name, std::string_view extension) const {
        size_t length = 0;
        return MatchPart(name_, SizedPart<PartKind::Name>(name), length) &&
               MatchPart(extension_, SizedPart<PartKind::Extension>(extension), length);
    }

    // A record's name field, read in place. With IgnoreCase, ASCII letters of the field count
    // in either case; the pattern must then be in upper case (the search dialogs make it so).
    template <bool IgnoreCase = false> bool Matches(const char (&field)[kNameField]) const {
        size_t nameLength = 0;
        if (!MatchPart<IgnoreCase>(name_, FieldPart<PartKind::Name>(field, 0), nameLength)) return false;
        const size_t extension =
            nameLength < kNameField && field[nameLength] == '.' ? nameLength + 1 : nameLength;
        size_t ignored = 0;
        return MatchPart<IgnoreCase>(extension_, FieldPart<PartKind::Extension>(field, extension), ignored);
    }

private:
    PatternPart name_;
    PatternPart extension_;
};

} // namespace shelfmap
