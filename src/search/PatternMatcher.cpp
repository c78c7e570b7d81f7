#include "search/PatternMatcher.h"

#include "search/CompiledPattern.h"
#include "search/SearchBounds.h"

#include <cstring>

namespace shelfmap {

void SplitRecordName(const char (&name)[13], std::string_view& namePart, std::string_view& extensionPart) {
    const void* nul = std::memchr(name, '\0', sizeof name);
    const size_t length =
        nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - name) : sizeof name;
    const void* dot = std::memchr(name, '.', length);
    if (dot == nullptr) {
        namePart = std::string_view(name, length);
        extensionPart = std::string_view();
        return;
    }
    const size_t at = static_cast<size_t>(static_cast<const char*>(dot) - name);
    namePart = std::string_view(name, at);
    extensionPart = std::string_view(name + at + 1, length - at - 1);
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
