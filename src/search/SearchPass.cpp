#include "search/SearchPass.h"

#include "search/PatternMatcher.h"

namespace shelfmap {

namespace {
CompiledPattern Prepare(const SearchCriteria& criteria) {
    std::string_view name;
    std::string_view extension;
    SplitRecordName(criteria.pattern, name, extension);
    return CompiledPattern(name, extension);
}
} // namespace

SearchRun::SearchRun(const SearchCriteria& criteria) : criteria_(criteria), pattern_(Prepare(criteria_)) {}

SearchStatistics SearchTally::Statistics() const {
    SearchStatistics s;
    s.filesFound = found_;
    s.smallest = smallest_;
    s.largest = largest_;
    s.total = total_;
    s.average = found_ > 0 && total_ > 0 ? total_ / found_ : 0;
    return s;
}

} // namespace shelfmap
