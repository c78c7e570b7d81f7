#include "search/SearchPass.h"

#include "catalog/RecordNames.h"
#include "common/Progress.h"
#include "search/PatternMatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace shelfmap {

namespace {
// The DOS path search ignores case as the search with long names does, and takes a / of the
// pattern, as well as a \, for the \ between DOS names; the pattern rule reads a \ as taking
// the next character literally, so each becomes an escaped one.
SearchCriteria Prepared(SearchCriteria criteria) {
    if (criteria.matchPath && !criteria.longNames) {
        std::string pattern;
        for (const char c : criteria.longPattern) {
            if (c == '/' || c == '\\') pattern += '\\';
            pattern += c == '/' ? '\\' : c;
        }
        criteria.longPattern = pattern;
    }
    return criteria;
}

CompiledPattern Prepare(const SearchCriteria& criteria) {
    std::string_view name;
    std::string_view extension;
    SplitRecordName(criteria.pattern, name, extension);
    return CompiledPattern(name, extension);
}
} // namespace

SearchRun::SearchRun(const SearchCriteria& criteria)
    : criteria_(Prepared(criteria)), pattern_(Prepare(criteria_)),
      namePattern_(criteria_.longPattern.empty() ? std::string_view(criteria_.pattern)
                                                 : criteria_.longPattern),
      sizeBounded_(criteria_.minSize != kNoBound || criteria_.maxSize != kNoBound) {}

bool SearchRun::MatchesRealName(const RecordExtensions& extensions, const FileRecord& record) const {
    return namePattern_.Matches(extensions.NameInSlot(record.extension));
}

// A record without a real name shows its name field: an 8.3 name ("REPORT.DOC", "README") that
// the long-name rule matches as it matches every other name.
bool SearchRun::MatchesNameField(const FileRecord& record) const {
    const std::string_view name = FieldView(record.name);
    const size_t n = name.size();
    const char tail[2] = {n >= 2 ? name[n - 2] : '\0', n >= 1 ? name[n - 1] : '\0'};
    return namePattern_.MayMatchTail(tail) && namePattern_.Matches(name);
}

bool SearchRun::MatchesPath(const Catalog& catalog, const FileRecord& record) const {
    const int64_t size = criteria_.longNames ? RecordSize(catalog, record) : record.size;
    if (!WithinSearchBounds(record, size, criteria_)) return false;
    if (namePattern_.MatchesEveryName()) return true;
    // "/photos/2019/beach.jpg" with long names, "\PHOTOS\2019\BEACH.JPG" without.
    return namePattern_.Matches(RecordFullPath(catalog, record));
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

namespace {

void AddFound(SearchFindings& findings, const Catalog& catalog, const FileRecord& record, size_t limit) {
    if (findings.rows.size() < limit) findings.rows.push_back(&record);
    ++findings.found;
    findings.tally.Add(RecordSize(catalog, record));
}

} // namespace

namespace {

using RecordIterator = RecordRange<FileRecord>::Iterator;

// Tests the records from `record` on, at most `most` of them, and leaves `record` behind the last
// one tested; answers how many it tested. Both kinds of pass run the records through this one
// loop, so that looking at the progress between strides costs the pass nothing else.
size_t TestRecords(const Catalog& catalog, const SearchRun& run, size_t limit, RecordIterator& record,
                   size_t most, SearchFindings& findings) {
    const RecordIterator end = catalog.Files().end();
    size_t n = 0;
    for (; n < most && record != end; ++n, ++record)
        if (run.Matches(catalog, *record)) AddFound(findings, catalog, *record, limit);
    return n;
}

} // namespace

SearchFindings FindRecords(const Catalog& catalog, const SearchRun& run, size_t limit, Progress* progress) {
    SearchFindings findings;
    RecordIterator record = catalog.Files().begin();
    if (progress == nullptr) {
        TestRecords(catalog, run, limit, record, SIZE_MAX, findings);
        return findings;
    }
    uint64_t processed = 0;
    int16_t shown = -1;
    while (record != catalog.Files().end()) {
        if (!progress->Pump()) break;
        if (const int16_t percent = PercentOf(processed, catalog.fileCount); percent != shown)
            progress->SetPercent(shown = percent);
        processed += TestRecords(catalog, run, limit, record, kSearchPumpStride, findings);
    }
    if (const int16_t percent = PercentOf(processed, catalog.fileCount); percent != shown)
        progress->SetPercent(percent);
    findings.cancelled = !progress->PumpAll();
    return findings;
}

namespace {

bool Unbounded(const SearchCriteria& criteria) {
    return criteria.minSize == kNoBound && criteria.maxSize == kNoBound && criteria.firstDate == kNoBound &&
           criteria.lastDate == kNoBound;
}

} // namespace

SearchSteps::SearchSteps(const Catalog& catalog, const SearchCriteria& criteria, size_t limit,
                         const NameText* index)
    : catalog_(catalog), run_(criteria), limit_(limit), record_(catalog.Files().begin()) {
    if (index == nullptr || !index->Fits() || !catalog.longNames || !criteria.longNames ||
        criteria.matchPath || !Unbounded(criteria))
        return;
    std::string_view run;
    bool head = false;
    bool tail = false;
    if (run_.Names().OneAsciiRun(run, head, tail)) {
        // A NUL stands before and after every name of the text: the run begins or ends a name
        // when the needle holds the NUL on that side.
        if (head) needle_ += '\0';
        needle_ += run;
        if (tail) needle_ += '\0';
        headAnchored_ = head;
    } else if (!run_.Names().NeverMatchesAscii()) {
        return;
    }
    index_ = index;
}

bool SearchSteps::Step(size_t records) {
    if (index_ != nullptr)
        StepInIndex(records);
    else
        tested_ += TestRecords(catalog_, run_, limit_, record_, records, findings_);
    return Done();
}

// The records up to `records` further on: the ASCII names among them are looked for in one sweep
// of the text between the first one's start and the last one's end; the others are tested as the
// pass tests them; both are found in catalog order.
void SearchSteps::StepInIndex(size_t records) {
    const size_t left = index_->Records() - tested_;
    const auto end = static_cast<uint32_t>(tested_ + std::min(records, left));
    const std::vector<NameText::Entry>& ascii = index_->AsciiNames();
    const std::vector<uint32_t>& starts = index_->Starts();
    const auto before = [](const NameText::Entry& entry, uint32_t ordinal) {
        return entry.ordinal < ordinal;
    };
    const size_t asciiEnd =
        size_t(std::lower_bound(ascii.begin() + std::ptrdiff_t(nextAscii_), ascii.end(), end, before) -
               ascii.begin());
    asciiFound_.clear();
    if (!needle_.empty() && asciiEnd > nextAscii_) {
        const char* text = index_->Text().data();
        size_t from = starts[nextAscii_] - 1;
        const size_t to = starts[asciiEnd];
        size_t name = nextAscii_;
        while (from + needle_.size() <= to) {
            const void* hit = memmem(text + from, to - from, needle_.data(), needle_.size());
            if (hit == nullptr) break;
            const size_t at = size_t(static_cast<const char*>(hit) - text) + (headAnchored_ ? 1 : 0);
            // The name the hit lies in: the hits come in order, often in the next few names.
            size_t step = 1;
            while (name + step < asciiEnd && starts[name + step] <= at) {
                name += step;
                step *= 2;
            }
            name = size_t(std::upper_bound(starts.begin() + std::ptrdiff_t(name),
                                           starts.begin() + std::ptrdiff_t(std::min(name + step, asciiEnd)),
                                           at) -
                          starts.begin()) -
                   1;
            asciiFound_.push_back(ascii[name]);
            from = starts[name + 1] - 1; // the NUL behind the name, before the next one
        }
    }
    nextAscii_ = asciiEnd;
    othersFound_.clear();
    const std::vector<NameText::Entry>& others = index_->OtherNames();
    for (; nextOther_ < others.size() && others[nextOther_].ordinal < end; ++nextOther_)
        if (run_.Matches(catalog_, *others[nextOther_].record)) othersFound_.push_back(others[nextOther_]);
    size_t a = 0;
    size_t o = 0;
    while (a < asciiFound_.size() || o < othersFound_.size()) {
        const bool takeAscii = o == othersFound_.size() ||
                               (a < asciiFound_.size() && asciiFound_[a].ordinal < othersFound_[o].ordinal);
        const NameText::Entry& entry = takeAscii ? asciiFound_[a++] : othersFound_[o++];
        if (findings_.rows.size() < limit_) findings_.rows.push_back(entry.record);
        ++findings_.found;
        findings_.tally.Add(entry.size);
    }
    tested_ = end;
}

SearchFindings ArchiveMembers(const Catalog& catalog, const FileRecord& archive, size_t limit) {
    SearchFindings findings;
    for (const FileRecord* record = archive.next; record != nullptr && record->next != nullptr;
         record = record->next) {
        if (record->parentId == 0 || record->parent != &archive) break;
        AddFound(findings, catalog, *record, limit);
    }
    return findings;
}

} // namespace shelfmap
