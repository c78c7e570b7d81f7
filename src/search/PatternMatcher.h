#pragma once
// The two tests a search applies to every file record: MatchPattern, the file-name pattern
// matcher with the wildcards * and ?, and MatchesCriteria, the whole test of one record against
// a SearchCriteria. Both work on views into fixed 13-byte fields and allocate nothing; they run
// once per record of the catalog.
//
// A pattern and a file name are each taken apart at their first dot into a name part and an
// extension part (the extension part keeps any further dots). All comparisons are byte
// comparisons and case-sensitive.

#include "catalog/Catalog.h"
#include "search/SearchCriteria.h"

#include <string_view>

namespace shelfmap {

// SplitFileName for a 13-byte name field (a record's name or a pattern), giving views into the
// field instead of copies: the search calls it once per record, so it must not copy.
void SplitRecordName(const char (&name)[13], std::string_view& namePart, std::string_view& extensionPart);

// The part rule (search/PatternPart.h), applied to the name parts and to the extension parts
// separately. A pattern without any wildcard thus matches exactly the equal name.
bool MatchPattern(std::string_view patternName, std::string_view patternExtension,
                  std::string_view recordName, std::string_view recordExtension);

// True when the record is not a directory and passes the pattern (only when patternName is not
// empty: an empty name part, as in ".TXT", puts no condition at all), the size bounds and the
// date bounds (all inclusive). The caller splits criteria.pattern once per search and passes
// its two parts in.
bool MatchesCriteria(const FileRecord& record, const SearchCriteria& criteria, std::string_view patternName,
                     std::string_view patternExtension);

} // namespace shelfmap
