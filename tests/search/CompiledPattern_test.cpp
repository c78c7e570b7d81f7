// The prepared pattern of a search pass must give exactly MatchesCriteria's answer. Checked
// exhaustively over short patterns and names from a small alphabet that holds every character
// with a role (letters, the dot, both wildcards), and on full-width fields.
#include "search/PatternMatcher.h"
#include "search/SearchPass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

// Grows the texts one length at a time: each round appends every letter to every text of the round
// before, starting from the empty text, which stays in the result. Three letters up to length 6
// give 1 + 3 + 9 + 27 + 81 + 243 + 729 = 1093 texts.
std::vector<std::string> AllTexts(const std::string& alphabet, size_t maxLength) {
    std::vector<std::string> texts = {""};
    std::vector<std::string> last = {""};
    for (size_t length = 1; length <= maxLength; ++length) {
        std::vector<std::string> next;
        for (const std::string& t : last)
            for (char c : alphabet)
                next.push_back(t + c);
        // Copied before next is moved from, since its content cannot be relied on afterwards.
        texts.insert(texts.end(), next.begin(), next.end());
        last = std::move(next);
    }
    return texts;
}

FileRecord Named(const std::string& name) {
    FileRecord r;
    SetField(r.name, name);
    return r;
}

// MatchesCriteria is the reference, so only agreement is checked, not a written expected answer.
// The pattern is split, and the SearchRun built, once per pattern and then used for each record,
// as in a real pass.
void ExpectSameAnswers(const std::vector<std::string>& patterns, const std::vector<FileRecord>& records) {
    size_t differences = 0;
    for (const std::string& pattern : patterns) {
        SearchCriteria criteria;
        SetField(criteria.pattern, pattern);
        std::string_view pn, pe;
        SplitRecordName(criteria.pattern, pn, pe);
        const SearchRun run(criteria);
        for (const FileRecord& record : records) {
            const bool expected = MatchesCriteria(record, criteria, pn, pe);
            // The && counts a record only when the answers differ; past ten the count goes on
            // without a message. strnlen stops at 13 because a name may fill its field without a
            // NUL.
            if (run.Matches(record) != expected && ++differences <= 10) {
                ADD_FAILURE() << "pattern '" << pattern << "' name '"
                              << std::string(record.name, strnlen(record.name, 13)) << "': expected "
                              << expected;
            }
        }
    }
    EXPECT_EQ(differences, 0u);
}

TEST(CompiledPattern, AgreesWithMatchesCriteriaOnEveryShortPatternAndName) {
    std::vector<FileRecord> records;
    for (const std::string& name : AllTexts("AB.", 6))
        records.push_back(Named(name));
    // 3906 patterns against 1093 names make about 4.3 million comparisons, so one more character
    // of length multiplies the run time.
    ExpectSameAnswers(AllTexts("AB.*?", 5), records);
}

TEST(CompiledPattern, AgreesOnFullWidthFields) {
    std::vector<FileRecord> records;
    for (const char* name :
         {"ABCDEFGH.TXT", "ABCDEFGHIJKL", "A.BCDEFGHIJK", "READ.ME.TXT", ".PROFILE", "NAME."})
        records.push_back(Named(name));
    FileRecord unterminated; // 13 bytes without a NUL, as only a damaged file could hold
    std::memcpy(unterminated.name, "ABCDEFGH.TXTX", 13);
    records.push_back(unterminated);
    FileRecord unterminatedNoDot;
    std::memcpy(unterminatedNoDot.name, "ABCDEFGHIJKLM", 13);
    records.push_back(unterminatedNoDot);
    ExpectSameAnswers({"*.*", "*", "????????.???", "????????.????", "ABCDEFGH.*", "*.TXT", "*.TXT?", "*.*X",
                       "????????????", "?????????????", "A*", "*.BCDEFGHIJK", "A.*K", "*.ME.TXT", "READ.*",
                       ".PROFILE", "NAME.", "*."},
                      records);
}

} // namespace
} // namespace shelfmap
