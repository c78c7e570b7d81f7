#include "search/QuickSearch.h"

#include "catalog/Catalog.h"

namespace shelfmap {

bool IsQuickSearchPattern(std::string_view text) {
    return text.find_first_of("*?[") != std::string_view::npos;
}

std::string EscapeNamePatternText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() * 2);
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

namespace {

// The DOS names are upper case; only ASCII letters have a DOS capital.
std::string DosUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The DOS rule has no "contains": the names that begin with the text. Without a dot the name part
// begins with it and any extension follows; with one, the text's extension begins the name's.
std::string DosPrefixPattern(std::string_view text) {
    std::string pattern = DosUpper(text) + "*";
    if (text.find('.') == std::string_view::npos) pattern += ".*";
    return pattern;
}

} // namespace

SearchCriteria QuickSearchCriteria(std::string_view text, bool longNames) {
    SearchCriteria criteria;
    criteria.longNames = longNames;
    if (text.empty()) return criteria;
    if (IsQuickSearchPattern(text)) {
        // What the Simple Search dialog's field makes of the same text: DOS patterns in capitals.
        SetSearchPattern(criteria, longNames ? std::string(text) : DosUpper(text));
        return criteria;
    }
    if (!longNames) {
        SetSearchPattern(criteria, DosPrefixPattern(text));
        return criteria;
    }
    // The field takes as many characters as a Simple Search pattern; the escapes may make the
    // pattern longer than that, and it is kept whole.
    const std::string whole = "*" + EscapeNamePatternText(text) + "*";
    SetField(criteria.pattern, whole.substr(0, kPatternLength));
    criteria.longPattern = whole;
    return criteria;
}

std::string QuickSearchTitle(std::string_view text, int64_t found, size_t shown) {
    std::string title = "QUICK: " + std::string(text);
    if (found > static_cast<int64_t>(shown))
        title += " (" + std::to_string(shown) + " of " + std::to_string(found) + ")";
    return title;
}

} // namespace shelfmap
