#include "search/PatternMatcher.h"

#include "search/CompiledPattern.h"
#include "search/SearchBounds.h"

namespace shelfmap {

void SplitRecordName(const char (&name)[13], std::string_view& namePart, std::string_view& extensionPart) {
    const std::string_view whole = FieldView(name);
    const size_t dot = whole.find('.');
    namePart = whole.substr(0, dot);
    extensionPart = dot == std::string_view::npos ? std::string_view() : whole.substr(dot + 1);
}

bool MatchPattern(std::string_view patternName, std::string_view patternExtension,
                  std::string_view recordName, std::string_view recordExtension) {
    return CompiledPattern(patternName, patternExtension).Matches(recordName, recordExtension);
}

bool MatchesCriteria(const FileRecord& record, const SearchCriteria& criteria, std::string_view patternName,
                     std::string_view patternExtension) {
    // The bounds are cheap and decide most records of a bounded search, so they go first; the
    // result is the same in any order.
    if (!WithinSearchBounds(record, criteria)) return false;
    if (patternName.empty()) return true;
    std::string_view name;
    std::string_view extension;
    SplitRecordName(record.name, name, extension);
    return MatchPattern(patternName, patternExtension, name, extension);
}

} // namespace shelfmap
