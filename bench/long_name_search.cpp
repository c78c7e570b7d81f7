// The search pass with long names over 1,000,000 records of which every second has a real name
// of 30 bytes, against today's pass (long names off) over the same count of plain records; and
// the memory a record costs: the pool's 64 bytes for every record, plus a slot and the text for
// those with a real name. Best of five, in-process (SearchRun and FindRecords, as the search
// window and `shelfmap search` call them). Goal: the long-name pass at most 1.3 times the plain one.
//
// Then the patterns no kept byte refuses (a part of the name: `*foo*`) on a catalog as a real disk
// fills it: 85 % of the files with long lower-case names (`project-notes-2021-03.md`,
// `img_20190714_160210.jpeg`), the rest 8.3; every name is read and matched. Side by side with
// `grep -c -F -i` of the same part in a text file of the shown names, one a line, whose count must
// agree with the search's.
#include "BenchCatalog.h"

#include "catalog/RecordNames.h"
#include "common/RowCells.h"
#include "search/ComplexSearch.h"
#include "search/SearchPass.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kRecords = 1'000'000;
constexpr int kRuns = 5;

// Gives every second file a real name of 30 bytes, lower case, keeping its extension.
void AddRealNames(Catalog& cat) {
    uint32_t i = 0;
    for (FileRecord& r : cat.Files()) {
        if (r.kind != FileKind::File || i++ % 2 != 0) continue;
        std::string name = FieldText(r.name);
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const size_t dot = name.find('.');
        std::string stem = name.substr(0, dot);
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
        while (stem.size() + ext.size() < 30)
            stem += "-long";
        stem.resize(30 - ext.size());
        cat.Extensions().SetRealName(r, stem + ext);
    }
}

double BestPassMs(const Catalog& cat, const std::string& pattern, bool longNames, int64_t& found) {
    SearchCriteria criteria;
    criteria.longNames = longNames;
    SetSearchPattern(criteria, pattern);
    const SearchRun run(criteria);
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        found = FindRecords(cat, run, kDisplayLimit, nullptr).found;
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Best time of a shell command (the shell's own start included) and the first number it printed.
double BestCommandMs(const std::string& command, long long& printed) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) std::abort();
        char line[64] = {};
        if (std::fgets(line, sizeof line, out) == nullptr) line[0] = '\0';
        pclose(out);
        best = std::min(best, Ms(start, Clock::now()));
        printed = std::strtoll(line, nullptr, 10);
    }
    return best;
}

void SubstringRound() {
    Catalog cat;
    bench::BuildBenchCatalog(cat, kRecords, nullptr);
    cat.longNames = true;
    const std::filesystem::path namesFile = std::filesystem::temp_directory_path() /
                                            ("shelfmap-bench-names-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream names(namesFile);
        bench::AddLongNames(cat, &names);
    }
    long long ignored = 0;
    const double shellMs = BestCommandMs("true", ignored);
    std::printf("\n%u records, %zu with a long name; names in %s (%.1f MB); a shell starts in %.2f ms\n",
                kRecords, cat.Extensions().RecordCount(), namesFile.c_str(),
                static_cast<double>(std::filesystem::file_size(namesFile)) / 1e6, shellMs);
    std::printf("%-18s %10s %10s %12s %10s\n", "pattern", "pass (ms)", "found", "grep -c (ms)", "grep #");
    const struct {
        const char* pattern;
        const char* part; // the same as a fixed string for grep -i, or null
    } cases[] = {{"*foo*", "foo"},       {"*notes*", "notes"},        {"*2019*", "2019"},
                 {"*BEACH*", "BEACH"},   {"*_test_*", "_test_"},      {"*.jpeg", nullptr},
                 {"img_2019*", nullptr}, {"*report*final*", nullptr}, {"*report*.pdf", nullptr},
                 {"*-v[1-3].*", nullptr}};
    for (const auto& c : cases) {
        int64_t found = 0;
        const double passMs = BestPassMs(cat, c.pattern, true, found);
        if (c.part == nullptr) {
            std::printf("%-18s %10.2f %10lld\n", c.pattern, passMs, static_cast<long long>(found));
            continue;
        }
        long long grepFound = 0;
        const double grepMs = BestCommandMs(
            std::string("LC_ALL=C grep -c -F -i ") + c.part + " " + namesFile.string(), grepFound);
        std::printf("%-18s %10.2f %10lld %12.2f %10lld%s\n", c.pattern, passMs, static_cast<long long>(found),
                    grepMs, grepFound, grepFound == found ? "" : "  COUNTS DIFFER");
    }
    std::filesystem::remove(namesFile);
}

} // namespace

int main() {
    Catalog plain;
    bench::BuildBenchCatalog(plain, kRecords, nullptr);
    Catalog extended;
    bench::BuildBenchCatalog(extended, kRecords, nullptr);
    AddRealNames(extended);
    extended.longNames = true;

    std::printf("%u records; %zu with a real name\n", kRecords, extended.Extensions().RecordCount());
    std::printf("%-8s %12s %12s %12s %8s\n", "pattern", "plain (ms)", "long (ms)", "found", "ratio");
    for (const char* pattern : {"*.TXT", "Q*.ZZZ", "A*.TXT"}) {
        int64_t plainFound = 0;
        int64_t longFound = 0;
        const double plainMs = BestPassMs(plain, pattern, false, plainFound);
        const double longMs = BestPassMs(extended, pattern, true, longFound);
        std::printf("%-8s %12.2f %12.2f %12lld %8.2f\n", pattern, plainMs, longMs,
                    static_cast<long long>(longFound), longMs / plainMs);
    }
    // Memory beside the records: a slot per record with a real name, and the texts.
    const double perExtended = static_cast<double>(extended.Extensions().MemoryBytes()) /
                               static_cast<double>(extended.Extensions().RecordCount());
    std::printf("bytes per record: %zu in the pool; %.1f more beside each record with a real name\n",
                sizeof(FileRecord), perExtended);
    SubstringRound();
    return 0;
}
