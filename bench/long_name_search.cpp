// The search pass with long names over 1,000,000 records of which every second has a real name
// of 30 bytes, against today's pass (long names off) over the same count of plain records; and
// the memory a record costs: the pool's 64 bytes for every record, plus a slot and the text for
// those with a real name. Best of five, in-process (SearchRun and FindRecords, as the search
// window and `shelfmap search` call them). Goal: the long-name pass at most 1.3 times the plain one.
#include "BenchCatalog.h"

#include "catalog/RecordNames.h"
#include "common/RowCells.h"
#include "search/ComplexSearch.h"
#include "search/SearchPass.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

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
    return 0;
}
