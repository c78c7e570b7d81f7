// Opening the disk window of a volume of 100,000 files against what `shelfmap files` does for
// the same volume: the tool collects the volume's records, sorts them by name and makes a line of
// each (DiskRecords, SortDiskRows, DiskCopyLine, timed in-process; load and output left out), and
// as a whole process (load of the catalog file included) for scale. The window is opened as
// Volume Contents does, on the offscreen platform: it counts every record of the volume, adds
// the first 3,000 to its list sorted by name, and shows the display limit's warning, answered at
// once by a stand-in message service. Best of five each.
//
//     QT_QPA_PLATFORM=offscreen nice ./build/bench/bench_disk_window_gui [files]
//
// The goal: opening the window at most 2x the tool's work.
#include "BenchMessages.h"
#include "catalog/CatalogFile.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "frame/gui/StartUp.h"
#include "views/DiskLines.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/DiskWindow.h"

#include "BenchCatalog.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;

using bench::Ms;
using bench::SilentMessages;

fs::path ToolPath() {
    if (const char* tool = std::getenv("SHELFMAP_TOOL")) return tool;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "shelfmap";
}

} // namespace

int main(int argc, char** argv) {
    const uint32_t files = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 100000;
    QApplication app(argc, argv);
    SilentMessages messages;
    SetMessageService(&messages);
    MainFrame frame;
    InstallListWindows(frame);
    frame.resize(1000, 700);
    frame.show();
    QApplication::processEvents();
    // One volume: the files and their directories (one in a hundred records).
    Catalog& catalog = frame.GetCatalog();
    bench::BuildBenchCatalog(catalog, files + files / 99, nullptr, 1);
    frame.GetCatalogWindow().Rebuild();
    const fs::path catFile =
        fs::temp_directory_path() / ("shelfmap-disk-bench-" + std::to_string(::getpid()) + ".cat");
    if (!SaveCatalog(catalog, catFile.string()).Succeeded()) return 1;

    double tool = 1e300;
    size_t listed = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        std::vector<const FileRecord*> rows = DiskRecords(catalog, 1);
        SortDiskRows(catalog, rows, DiskSortOrder::ByName);
        std::string text;
        for (const FileRecord* record : rows) {
            text += DiskCopyLine(catalog, *record, 0);
            text += '\n';
        }
        tool = std::min(tool, Ms(start, Clock::now()));
        listed = rows.size();
    }
    double process = 1e300;
    const std::string command = ToolPath().string() + " files " + catFile.string() + " 1 > /dev/null";
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) return 1;
        process = std::min(process, Ms(start, Clock::now()));
    }

    double window = 1e300;
    int rows = 0;
    CatalogWindow& catalogWindow = frame.GetCatalogWindow();
    for (int run = 0; run < kRuns; ++run) {
        frame.Area().setActiveSubWindow(catalogWindow.SubWindow());
        catalogWindow.List().SetSelected(0);
        catalogWindow.setFocus();
        const auto start = Clock::now();
        frame.SendCommand(command::VolumeContents);
        window = std::min(window, Ms(start, Clock::now()));
        for (ChildWindow* child : frame.Children()) {
            if (auto* disk = qobject_cast<DiskWindow*>(child)) {
                rows = disk->List().Count();
                disk->SubWindow()->close();
            }
        }
        QApplication::processEvents();
    }
    fs::remove(catFile);
    std::printf("volume of %zu files (%u records)\n", listed, catalog.fileCount);
    std::printf("tool's work in-process (collect, sort, lines): %8.1f ms\n", tool);
    std::printf("`shelfmap files` as a process (load included): %8.1f ms\n", process);
    std::printf("opening the disk window (%d rows shown):      %8.1f ms\n", rows, window);
    std::printf("ratio window / tool's work: %.2f\n", window / tool);
    SetMessageService(nullptr);
    return 0;
}
