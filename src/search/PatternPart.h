#pragma once
// The part rule of the file-name pattern matcher, the one place it is written. A pattern and a
// file name are each taken apart at their first dot into a name part and an extension part (the
// extension part keeps any further dots); the rule compares a pattern part with the same part of
// the name:
// - a part without * must have exactly the file part's length, ? standing for one character;
// - a part with * at position k matches a file part whose first k characters match and which is
//   at least as long as the whole pattern part (the * and what follows it counted);
// - an extension part that begins with * matches every extension, the empty one included.
// All comparisons are byte comparisons, case-sensitive, except where the caller asks for ASCII
// case to be ignored (the search with long names: a ZIP made on Linux stores "readme.txt").
//
// The file part is read through one of two small views, so that the same rule serves a name
// already split into its parts and a record's 13-byte name field read in place. The search pass
// tests every record of the catalog; in place it needs no split, and it finds where a part ends
// only as far as the rule asks (a name that differs in its first character costs one comparison).

#include <cstddef>
#include <string_view>

namespace shelfmap {

constexpr size_t kNameField = 13; // bytes of a record's name field, and of a search's pattern

// One part of a pattern, prepared for the rule. A pattern is held in a 13-byte field, so a part
// has at most 13 characters; they are kept here rather than pointed to, which the search pass
// reads faster (a pattern that fails on a name's first character costs a third more through a
// pointer).
struct PatternPart {
    explicit PatternPart(std::string_view text)
        : length(text.size() < kNameField ? text.size() : kNameField),
          leadingStar(!text.empty() && text[0] == '*') {
        text.copy(chars, length);
    }

    char chars[kNameField] = {};
    size_t length;
    bool leadingStar;
};

// Whether a file part is the name part or the extension part is fixed where it is read, so that
// the test of every record carries no flag for it.
enum class PartKind { Name, Extension };

// A file part of known length, such as SplitRecordName gives.
template <PartKind Kind> class SizedPart {
public:
    static constexpr PartKind kKind = Kind;

    explicit SizedPart(std::string_view text) : text_(text) {}
    char At(size_t i) const { return text_[i]; }
    bool EndsAt(size_t i) const { return i >= text_.size(); }
    size_t Length(size_t) const { return text_.size(); }

private:
    std::string_view text_;
};

// A part of a 13-byte name field, from `start` on: the name part ends at the first dot or NUL,
// the extension part at the NUL, and either at the end of the field (a full field has no NUL).
template <PartKind Kind> class FieldPart {
public:
    static constexpr PartKind kKind = Kind;

    FieldPart(const char* field, size_t start) : field_(field), start_(start) {}
    char At(size_t i) const { return field_[start_ + i]; }
    bool EndsAt(size_t i) const {
        const size_t at = start_ + i;
        return at >= kNameField || field_[at] == '\0' || (Kind == PartKind::Name && field_[at] == '.');
    }
    // The whole part's length, counted on from position `from`, which the part reaches.
    size_t Length(size_t from) const {
        while (!EndsAt(from))
            ++from;
        return from;
    }

private:
    const char* field_;
    size_t start_;
};

// ASCII upper case of one byte; every other byte as it is.
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The rule for one part. On a match, `length` receives the file part's length, except for an
// extension part that begins with * (then the length is not needed and not looked for). With
// IgnoreCase the pattern part must be in upper case already; the file part is folded as read.
template <bool IgnoreCase = false, typename FilePart>
bool MatchPart(const PatternPart& p, const FilePart& f, size_t& length) {
    if (FilePart::kKind == PartKind::Extension && p.leadingStar) return true;
    for (size_t i = 0; i < p.length; ++i) {
        const char c = p.chars[i];
        if (c == '*') {
            length = f.Length(i);
            return length >= p.length;
        }
        if (f.EndsAt(i)) return false; // the file part is shorter
        if (c != '?' && c != (IgnoreCase ? AsciiUpper(f.At(i)) : f.At(i))) return false;
    }
    length = p.length;
    return f.EndsAt(p.length);
}

} // namespace shelfmap
