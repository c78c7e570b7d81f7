// The search window against the command-line search pass on the same catalog of 1,000,000 file
// records and the same pattern. The tool's pass is FindRecords without a progress display and
// without a display limit, exactly as `shelfmap search` runs it (its load, sort and output are
// left out). The window's search is the whole making of a SearchWindow in the frame on the
// offscreen platform: the pass (its progress dialog shows only after 100 ms, as in the program;
// for scale also with the dialog shown from the first record), the statistics, and filling the
// list with its first 3,000 rows (the display limit's warning is answered at
// once by a stand-in message service and not timed). Best of five each.
//
//     QT_QPA_PLATFORM=offscreen nice ./build/bench/bench_search_window_gui [records]
//
// The goal: the window's search (the pass plus filling 3,000 rows) at most 1.5x the tool's pass.
// The whole making of the window is timed; what making and showing an MDI window costs whatever
// it holds is shown apart: the window for a pattern that finds nothing (Q*.ZZZ) less the tool's
// pass for it. "pass + rows" is a window's time less that cost.
#include "BenchMessages.h"
#include "common/MessageBox.h"
#include "frame/gui/MainFrame.h"
#include "search/SearchPass.h"
#include "search/gui/SearchWindow.h"

#include "BenchCatalog.h"

#include <QApplication>
#include <QMdiSubWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;

using bench::Ms;
using bench::SilentMessages;

} // namespace

int main(int argc, char** argv) {
    const uint32_t records = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
    QApplication app(argc, argv);
    SilentMessages messages;
    SetMessageService(&messages);
    MainFrame frame;
    frame.resize(1000, 700);
    frame.show();
    QApplication::processEvents();
    bench::BuildBenchCatalog(frame.GetCatalog(), records, nullptr);
    std::printf("catalog: %u file records in memory\n\n", frame.GetCatalog().fileCount);
    struct Figures {
        const char* pattern;
        int64_t found = 0;
        int rows = 0;
        double tool = 0;
        double window = 0;
        double dialogAtOnce = 0;
    };
    std::vector<Figures> results;
    for (const char* pattern : {"*.TXT", "A*.TXT", "Q*.ZZZ"}) {
        SearchCriteria criteria;
        SetField(criteria.pattern, pattern);
        double tool = 1e300;
        int64_t found = 0;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = Clock::now();
            const SearchRun search(criteria);
            const SearchFindings findings =
                FindRecords(frame.GetCatalog(), search, std::numeric_limits<size_t>::max(), nullptr);
            tool = std::min(tool, Ms(start, Clock::now()));
            found = findings.found;
        }
        // The window as the program makes it (the progress dialog only after 100 ms), and with the
        // dialog shown from the first record, best of five each, the two taken in turn.
        double window = 1e300;
        double dialogAtOnce = 1e300;
        int rows = 0;
        for (int run = 0; run < 2 * kRuns; ++run) {
            const bool atOnce = run % 2 == 1;
            const auto previous = SearchWindow::SetProgressDelay(std::chrono::milliseconds(atOnce ? 0 : 100));
            const auto start = Clock::now();
            auto* made = new SearchWindow(frame, QStringLiteral("SIMPLE: ") + pattern, criteria);
            frame.AddChild(made);
            double& best = atOnce ? dialogAtOnce : window;
            best = std::min(best, Ms(start, Clock::now()));
            SearchWindow::SetProgressDelay(previous);
            rows = made->List().Count();
            made->SubWindow()->close();
            QApplication::processEvents();
        }
        results.push_back(Figures{pattern, found, rows, tool, window, dialogAtOnce});
    }
    // The pattern that finds nothing, last: its window less its pass is the making of a window.
    const double making = results.back().window - results.back().tool;
    std::printf("%-8s %8s %6s | %12s | %12s | %6s | %13s | %6s | %14s\n", "pattern", "found", "rows",
                "tool pass ms", "window ms", "ratio", "pass + rows ms", "ratio", "dialog at once");
    for (const Figures& f : results)
        std::printf("%-8s %8lld %6d | %12.1f | %12.1f | %6.2f | %13.1f | %6.2f | %14.1f\n", f.pattern,
                    static_cast<long long>(f.found), f.rows, f.tool, f.window, f.window / f.tool,
                    f.window - making, (f.window - making) / f.tool, f.dialogAtOnce);
    std::printf("\nmaking and showing a window that holds nothing: %.1f ms\n", making);
    std::printf("\nmessage boxes answered: %d (the display limit's warning)\n", messages.boxes);
    SetMessageService(nullptr);
    return 0;
}
