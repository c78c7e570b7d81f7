#include "search/SearchPass.h"

namespace shelfmap {

SearchRun::SearchRun(const SearchCriteria& criteria) : criteria_(criteria) {
    SplitRecordName(criteria_.pattern, patternName_, patternExtension_);
}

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
