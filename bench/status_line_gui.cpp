// Add Disk's status line: a verbose scan (every file's name shown) against a quiet one (no name
// shown) over the same tree of 100,000 files, both through CatalogVolume on a drive set up on a
// temporary directory, with the status line on a label of a shown dialog (offscreen platform).
//
//     QT_QPA_PLATFORM=offscreen nice ./build/bench/bench_status_line_gui [files]
//
// Prints the median of 5 rounds of each and their ratio; the goal is verbose <= 1.2 x quiet. As a
// reference it also times a verbose scan whose status line paints every name (no throttling), and
// the scan as the dialogs run it: the events pumped every 40 ms, with the progress line or not.
#include "archives/ScanStatus.h"
#include "catalog/Catalog.h"
#include "common/Settings.h"
#include "common/gui/DisplayText.h"
#include "platform/DosDrives.h"
#include "platform/MountTable.h"
#include "scan/DirectoryWalker.h"
#include "scan/gui/StatusLine.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace shelfmap;
namespace fs = std::filesystem;

namespace {

// Paints every text it is given: what the line would cost without the throttle.
class EveryNameLine final : public ScanStatus {
public:
    explicit EveryNameLine(QLabel* label) : label_(label) {}
    void ShowStatus(const std::string& text) override {
        label_->setText(DisplayText(text));
        label_->repaint();
    }

private:
    QLabel* label_;
};

// progressLine: the scan as the dialog runs it, pumping the events every 40 ms and painting the
// progress line (long names); otherwise the status line alone, as before the pump.
double ScanSeconds(ScanStatus& status, bool quiet, bool pumped = false, bool progressLine = false) {
    Catalog catalog;
    auto* line = dynamic_cast<StatusLine*>(&status);
    if (pumped && line != nullptr) line->Begin(progressLine);
    status.quiet = quiet;
    OptionBlock options;
    DosChangeDriveAndDirectory("a:\\");
    VolumeScan scan{catalog, status, "a:", options, nullptr};
    const auto start = std::chrono::steady_clock::now();
    CatalogVolume(scan, "BENCH", 0);
    if (line != nullptr) {
        line->Flush();
        line->End();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    QApplication app(argc, argv);
    const fs::path root = fs::temp_directory_path() / ("shelfmap-status-bench-" + std::to_string(::getpid()));
    // 100 directories of files with 8.3 names.
    const int perDirectory = 1000;
    for (int i = 0; i < files; ++i) {
        const fs::path dir = root / ("DIR" + std::to_string(i / perDirectory));
        if (i % perDirectory == 0) fs::create_directories(dir);
        std::ofstream(dir / ("F" + std::to_string(i % perDirectory) + ".TXT"));
    }
    SystemPlacesInUse().mountTable = root / "no-mounts";
    UseDriveTable({Drive{'a', root, {}, false}});

    QDialog dialog;
    auto* label = new QLabel(&dialog);
    label->setGeometry(0, 0, 400, 20);
    dialog.show();
    QApplication::processEvents();

    StatusLine throttled(label);
    EveryNameLine everyName(label);
    std::vector<double> quiet, verbose, unthrottled, pumpedQuiet, pumpedProgress;
    ScanSeconds(throttled, true); // warm the file system caches
    for (int round = 0; round < 5; ++round) {
        quiet.push_back(ScanSeconds(throttled, true));
        verbose.push_back(ScanSeconds(throttled, false));
        unthrottled.push_back(ScanSeconds(everyName, false));
        pumpedQuiet.push_back(ScanSeconds(throttled, true, true, false));
        pumpedProgress.push_back(ScanSeconds(throttled, true, true, true));
    }
    const double q = Median(quiet), v = Median(verbose), u = Median(unthrottled);
    const double pq = Median(pumpedQuiet), pp = Median(pumpedProgress);
    std::printf("files %d\nquiet   %.3f s\nverbose %.3f s (%.2f x quiet, %ld paints in all rounds)\n"
                "every name painted %.3f s (%.2f x quiet)\n"
                "quiet, events pumped every 40 ms %.3f s (%.2f x quiet, %ld pumps in all rounds)\n"
                "progress line (long names), pumped %.3f s (%.2f x quiet)\n",
                files, q, v, v / q, throttled.Paints(), u, u / q, pq, pq / q, throttled.Pumps(), pp, pp / q);
    fs::remove_all(root);
    return 0;
}
