#pragma once
// One pass of a search over the catalog's file list: the pattern is split and prepared once,
// then every record is tested as MatchesCriteria tests it; the records found are tallied for the
// Search Statistics. Nothing here allocates per record, so the search window (which adds
// progress and the display limit) and the command-line tool walk the list the same way.

#include "catalog/Catalog.h"
#include "catalog/StatisticsFigures.h"
#include "search/CompiledPattern.h"
#include "search/NamePattern.h"
#include "search/NameText.h"
#include "search/SearchBounds.h"
#include "search/SearchCriteria.h"

#include <cstddef>
#include <string>
#include <vector>

namespace shelfmap {

class SearchRun {
public:
    // Keeps its own copy of the criteria, and the pattern prepared from it.
    explicit SearchRun(const SearchCriteria& criteria);
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    const SearchCriteria& Criteria() const { return criteria_; }
    // The long-name pattern the names are matched with.
    const NamePattern& Names() const { return namePattern_; }

    // MatchesCriteria(record, criteria, pattern parts), with the pattern prepared: the DOS rule.
    bool Matches(const FileRecord& record) const {
        return WithinSearchBounds(record, criteria_) &&
               (pattern_.AcceptsEveryName() || pattern_.Matches(record.name));
    }
    // The test of a record of the catalog. Without long names the one above. With them, the
    // bounds apply to the real size, and the name every record shows (its real name where it has
    // one, else its name field) is matched whole with NamePattern. A path search matches the
    // record's path below the volume root instead, in either mode.
    bool Matches(const Catalog& catalog, const FileRecord& record) const {
        if (criteria_.matchPath) return MatchesPath(catalog, record);
        return criteria_.longNames ? MatchesLong(catalog.Extensions(), record) : Matches(record);
    }

private:
    // Inline up to the name's own test, as the pass asks for every record: the first and last
    // two bytes of a real name, which the record holds, or of its name field, refuse most records
    // where the pattern begins or ends with letters, leaving the full rule to the few that could
    // match.
    bool MatchesLong(const RecordExtensions& extensions, const FileRecord& record) const {
        int64_t size = record.size;
        if (sizeBounded_ && record.Extended()) extensions.SizeInSlot(record.extension, size);
        if (!WithinSearchBounds(record, size, criteria_)) return false;
        if (namePattern_.MatchesEveryName()) return true;
        if (record.nameHead != '\0') {
            if (!namePattern_.MayMatch(record.nameHead, record.nameTail)) return false;
            return MatchesRealName(extensions, record);
        }
        if (!namePattern_.MayMatchHead(record.name[0])) return false;
        return MatchesNameField(record);
    }
    bool MatchesRealName(const RecordExtensions& extensions, const FileRecord& record) const;
    bool MatchesNameField(const FileRecord& record) const;
    bool MatchesPath(const Catalog& catalog, const FileRecord& record) const;

    SearchCriteria criteria_;
    CompiledPattern pattern_;
    NamePattern namePattern_;
    bool sizeBounded_ = false;
};

// The figures of the records found: count, smallest, largest, total, and the average (total
// divided by the count, truncated). Every record found counts, also those a window does not
// show. With nothing found every figure is 0.
class SearchTally {
public:
    // A record found, by its shown size (catalog/RecordNames.h).
    void Add(int64_t size) {
        if (found_ == 0 || size < smallest_) smallest_ = size;
        if (found_ == 0 || size > largest_) largest_ = size;
        ++found_;
        total_ += size;
    }
    SearchStatistics Statistics() const;

private:
    int64_t found_ = 0;
    int64_t smallest_ = 0;
    int64_t largest_ = 0;
    int64_t total_ = 0;
};

class Progress;

// What a search pass or an archive listing found: the first `limit` records found in catalog
// order (the rows a window shows), the figures of every record found, and whether the user
// cancelled the pass before its end.
struct SearchFindings {
    std::vector<const FileRecord*> rows;
    SearchTally tally;
    int64_t found = 0;
    bool cancelled = false;
};

// How many records the pass looks at between two calls of Pump: a call costs a clock reading and
// the percentage (some 90 ns), which a record refused on its first byte costs twenty times over,
// while this many records take some ten microseconds, far below what a user can tell from at once.
inline constexpr size_t kSearchPumpStride = 1024;

// One pass over the file list in catalog order. With a progress display, every record counts
// towards the percentage (directories too, though they never match); Pump is called before the
// first record and then before every kSearchPumpStride-th, and the pass stops there when it
// answers false; a last PumpAll after the loop still cancels. The window passes its display
// limit and a progress dialog; the command-line tool neither.
SearchFindings FindRecords(const Catalog& catalog, const SearchRun& run, size_t limit, Progress* progress);

// A pass taken a piece at a time, for a caller that lets other work run between the pieces (the
// quick search field of the desktop, which a keystroke interrupts): the records are tested in
// catalog order by the loop FindRecords runs, and once Done the findings are those FindRecords
// gives without progress. The catalog must not change from the first piece to the last: the
// caller holds it busy (CatalogBusy) meanwhile, or drops the pass.
//
// Given a NameText that fits the catalog, a pass of a pattern the index answers (one ASCII run,
// long names, no bounds: search/NameText.h) looks for the run in the index's text instead of
// reading every record, with the same findings in the same order.
class SearchSteps {
public:
    // Keeps its own SearchRun of the criteria; tests nothing yet.
    SearchSteps(const Catalog& catalog, const SearchCriteria& criteria, size_t limit,
                const NameText* index = nullptr);
    SearchSteps(const SearchSteps&) = delete;
    SearchSteps& operator=(const SearchSteps&) = delete;

    // Tests up to `records` more records; answers whether the pass has reached the end.
    bool Step(size_t records);
    bool Done() const {
        return index_ != nullptr ? tested_ == index_->Records() : record_ == catalog_.Files().end();
    }
    // Records tested so far, directories included.
    size_t Tested() const { return tested_; }
    bool UsesIndex() const { return index_ != nullptr; }
    const SearchRun& Run() const { return run_; }
    SearchFindings& Findings() { return findings_; }

private:
    void StepInIndex(size_t records);

    const Catalog& catalog_;
    SearchRun run_;
    size_t limit_;
    RecordRange<FileRecord>::Iterator record_;
    size_t tested_ = 0;
    SearchFindings findings_;
    // With the index: what is looked for in its text (empty when no ASCII name can match), whether
    // it begins with the NUL before a name, and the next ASCII and other name to look at.
    const NameText* index_ = nullptr;
    std::string needle_;
    bool headAnchored_ = false;
    size_t nextAscii_ = 0;
    size_t nextOther_ = 0;
    std::vector<NameText::Entry> asciiFound_;
    std::vector<NameText::Entry> othersFound_;
};

// The members of an archive: the records that directly follow it in the file list and have it as
// their parent (members are recorded right behind their archive), up to the first that does not.
SearchFindings ArchiveMembers(const Catalog& catalog, const FileRecord& archive, size_t limit);

} // namespace shelfmap
