// The quick search field of the frame, a keystroke at a time, on 1,000,000 file records (or as
// many as the argument says) of which 85 % of the files have long lower-case names
// (`project-notes-2021-03.md`, `img_20190714_160210.jpeg`; bench/BenchCatalog.h). A keystroke is
// timed from the field's Search (what an edit of the field calls) until its findings are shown:
// the pass in its slices through the event loop, the statistics, and the results window refilled
// with its first 3,000 rows sorted (made and added at the first keystroke, refilled in place at
// every other). Each text is typed a character at a time; every keystroke is timed after the one
// before it has landed, best of five. For scale, the search pass alone (FindRecords without
// progress, as `shelfmap search` runs it) for each text, and the making of the index of names that
// the first keystroke after a change of the catalog adds (search/NameText.h).
//
//     QT_QPA_PLATFORM=offscreen nice ./build/bench/bench_quick_search_gui [records]
//
// The goal: every keystroke within 20 ms at 1,000,000 records and within 50 ms at 10,000,000,
// for `foo`, `*.txt`, `ab*` and a rare name.
#include "BenchMessages.h"
#include "common/MessageBox.h"
#include "frame/gui/MainFrame.h"
#include "search/NameText.h"
#include "search/QuickSearch.h"
#include "search/SearchPass.h"
#include "search/gui/QuickSearchField.h"
#include "search/gui/SearchWindow.h"

#include "BenchCatalog.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;

using bench::Ms;
using bench::SilentMessages;

// Searches for the text and runs the event loop until its findings are shown; answers the time.
double Keystroke(QuickSearchField& field, const QString& text) {
    bool shown = false;
    const QMetaObject::Connection connection = QObject::connect(&field, &QuickSearchField::FindingsShown,
                                                                [&shown](const QString&) { shown = true; });
    const Clock::time_point start = Clock::now();
    field.Search(text);
    while (!shown)
        QCoreApplication::processEvents();
    const double ms = Ms(start, Clock::now());
    QObject::disconnect(connection);
    return ms;
}

void Settle(QuickSearchField& field, const QString& text) {
    if (text.isEmpty()) {
        field.Search(text);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        Keystroke(field, text);
    }
}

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
    Catalog& catalog = frame.GetCatalog();
    const Clock::time_point built = Clock::now();
    bench::BuildBenchCatalog(catalog, records, nullptr);
    bench::AddLongNames(catalog, nullptr);
    catalog.longNames = true;
    // The rare name: the real name of a file in the middle of the catalog, as typed in full.
    std::string rare;
    uint32_t i = 0;
    for (const FileRecord& record : catalog.Files())
        if (i++ >= records / 2 && record.kind == FileKind::File && record.Extended()) {
            rare = std::string(RecordName(catalog, record));
            break;
        }
    std::printf("catalog: %u file records, %zu with a long name, made in %.0f ms\n\n", catalog.fileCount,
                catalog.Extensions().RecordCount(), Ms(built, Clock::now()));

    {
        // What the first keystroke after a change of the catalog adds: taking the names in.
        double best = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            NameText index(catalog);
            const Clock::time_point start = Clock::now();
            index.Build();
            best = std::min(best, Ms(start, Clock::now()));
        }
        std::printf("the index of the names made in %.1f ms (best of %d)\n\n", best, kRuns);
    }
    QuickSearchField& field = frame.QuickSearch();
    // The field's own index, made in the slices after a first keystroke.
    Keystroke(field, QStringLiteral("x"));
    while (field.Indexing())
        QCoreApplication::processEvents();
    Settle(field, QString());
    std::printf("%-28s %10s %10s %12s\n", "text typed", "found", "pass (ms)", "keystroke (ms)");
    for (const std::string& whole : {std::string("foo"), std::string("*.txt"), std::string("ab*"), rare}) {
        double worst = 0;
        for (size_t n = 1; n <= whole.size(); ++n) {
            const QString before = QString::fromStdString(whole.substr(0, n - 1));
            const QString text = QString::fromStdString(whole.substr(0, n));
            double best = 1e300;
            for (int run = 0; run < kRuns; ++run) {
                Settle(field, before);
                best = std::min(best, Keystroke(field, text));
            }
            const SearchRun run(QuickSearchCriteria(text.toStdString(), true));
            double pass = 1e300;
            int64_t found = 0;
            for (int r = 0; r < kRuns; ++r) {
                const Clock::time_point start = Clock::now();
                found = FindRecords(catalog, run, kDisplayLimit, nullptr).found;
                pass = std::min(pass, Ms(start, Clock::now()));
            }
            if (field.Results() == nullptr || field.Results()->RecordsTaken() != size_t(found)) {
                std::printf("the window found something else for %s\n", text.toStdString().c_str());
                return 1;
            }
            std::printf("%-28s %10lld %10.2f %12.2f\n", text.toStdString().c_str(),
                        static_cast<long long>(found), pass, best);
            worst = std::max(worst, best);
        }
        std::printf("%-28s %10s %10s %12.2f  (slowest keystroke)\n\n", whole.c_str(), "", "", worst);
        Settle(field, QString());
    }
    if (messages.boxes != 0) std::printf("%d message boxes came up\n", messages.boxes);
    return 0;
}
