#include "search/SearchPass.h"

#include "catalog/RecordNames.h"
#include "common/Progress.h"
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

namespace {

void AddFound(SearchFindings& findings, const Catalog& catalog, const FileRecord& record, size_t limit) {
    if (findings.rows.size() < limit) findings.rows.push_back(&record);
    ++findings.found;
    findings.tally.Add(RecordSize(catalog, record));
}

} // namespace

SearchFindings FindRecords(const Catalog& catalog, const SearchRun& run, size_t limit, Progress* progress) {
    SearchFindings findings;
    if (progress == nullptr) {
        for (const FileRecord& record : catalog.Files())
            if (run.Matches(record)) AddFound(findings, catalog, record, limit);
        return findings;
    }
    uint64_t processed = 0;
    int16_t shown = -1;
    size_t untilPump = 0;
    for (const FileRecord& record : catalog.Files()) {
        if (untilPump == 0) {
            if (!progress->Pump()) break;
            if (const int16_t percent = PercentOf(processed, catalog.fileCount); percent != shown) progress->SetPercent(shown = percent);
            untilPump = kSearchPumpStride;
        }
        --untilPump;
        ++processed;
        if (run.Matches(record)) AddFound(findings, catalog, record, limit);
    }
    if (const int16_t percent = PercentOf(processed, catalog.fileCount); percent != shown) progress->SetPercent(percent);
    findings.cancelled = !progress->PumpAll();
    return findings;
}

SearchFindings ArchiveMembers(const Catalog& catalog, const FileRecord& archive, size_t limit) {
    SearchFindings findings;
    for (const FileRecord* record = archive.next; record != nullptr && record->next != nullptr; record = record->next) {
        if (record->parentId == 0 || record->parent != &archive) break;
        AddFound(findings, catalog, *record, limit);
    }
    return findings;
}

} // namespace shelfmap
