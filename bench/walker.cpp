// Catalogues a tree of 100,000 files in 1,000 directories (one archive in each directory, ZIP,
// LZH, ARC and ARJ in turn, copied from the archive fixtures) set up as a drive, and in the same
// run times `find TREE -printf '%s %T@ %p\n' > /dev/null` on the same tree with a warm cache:
// find also reads every directory and asks every entry's status, and prints size, date and path.
// The walk is timed with the analysis of every archive kind switched off (the goal: at most 1.5
// times find) and switched on, reported separately. Each figure is the median of several rounds;
// every round of the walk catalogues into a fresh catalog, quiet (as Auto is on a hard disk).
//
//   nice build/bench/bench_walker [files] [directories] [tree]   (default 100000 1000)
//
// With a third argument the tree is made there (when missing), kept, and used again next time.
#include "catalog/Catalog.h"
#include "platform/DosDrives.h"
#include "scan/DirectoryWalker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace shelfmap;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRounds = 7;

class QuietStatus final : public ScanStatus {
public:
    QuietStatus() { quiet = true; }
    void ShowStatus(const std::string&) override {}
};

// Wall time and CPU time (user + system) of one measurement, in milliseconds.
struct Times {
    double wall = 0;
    double cpu = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const timeval& t) {
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}
double CpuMilliseconds(const rusage& usage) {
    return Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
}

// find TREE -printf '%s %T@ %p\n' > /dev/null; wall time of the whole process and its CPU time.
Times TimeFind(const fs::path& tree) {
    std::string find = "find", path = tree.string(), printf = "-printf", format = "%s %T@ %p\n";
    char* argv[] = {find.data(), path.data(), printf.data(), format.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "find", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return {-1, -1};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, -1};
    return {ms, CpuMilliseconds(usage)};
}

// One catalogue of drive a: into a fresh catalog, and the records made.
Times TimeWalk(bool analyse, uint32_t& records) {
    OptionBlock options;
    options.analyseZip = options.analyseArc = options.analyseArj = options.analyseLzh = options.analysePak =
        analyse;
    Catalog catalog;
    QuietStatus status;
    VolumeScan scan{catalog, status, "a:", options, nullptr};
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    DosChangeDriveAndDirectory("a:\\");
    CatalogVolume(scan, "BENCH", 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    records = catalog.fileCount;
    return {ms, CpuMilliseconds(after) - CpuMilliseconds(before)};
}

// The tree: ten top directories with the rest spread below them, files named as a home
// directory holds them (plain 8.3 names, long and mixed-case names that need aliases, hidden
// names), and one archive per directory.
void MakeTree(const fs::path& root, int files, int directories) {
    const fs::path fixtures = fs::path(__FILE__).parent_path().parent_path() / "tests/archives/fixtures";
    const char* archives[] = {"members.zip", "level1.lzh", "members.arc", "members.arj"};
    const int top = std::min(10, directories);
    std::vector<fs::path> dirs;
    for (int d = 0; d < directories; ++d) {
        char name[64];
        std::snprintf(name, sizeof name, d % 3 == 0 ? "Project Folder %04d" : "dir%05d", d);
        const fs::path dir = d < top ? root / name : dirs[static_cast<size_t>(d % top)] / name;
        fs::create_directories(dir);
        dirs.push_back(dir);
    }
    const std::string content(100, 'x');
    for (int i = 0; i < files; ++i) {
        const fs::path& dir = dirs[static_cast<size_t>(i % directories)];
        const int n = i / directories;
        char name[64];
        if (n == 0) {
            const char* fixture = archives[i % 4];
            const std::string ext = fs::path(fixture).extension().string();
            std::snprintf(name, sizeof name, "archive%s", ext.c_str());
            std::error_code ec;
            fs::copy_file(fixtures / fixture, dir / name, ec);
            if (!ec) continue;
        }
        switch (i % 4) {
        case 0:
            std::snprintf(name, sizeof name, "f%06d.txt", i);
            break;
        case 1:
            std::snprintf(name, sizeof name, "Long File Name %06d.html", i);
            break;
        case 2:
            std::snprintf(name, sizeof name, ".hidden-%06d", i);
            break;
        default:
            std::snprintf(name, sizeof name, "Mixed%06d.Dat", i);
            break;
        }
        std::ofstream(dir / name, std::ios::binary) << content;
    }
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int directories = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (files < 1 || directories < 1) return 2;
    // A third argument names a tree made by an earlier run, kept and used again.
    const bool reuse = argc > 3;
    fs::path root;
    if (reuse) {
        root = argv[3];
        if (!fs::is_directory(root)) {
            std::printf("making %d files in %d directories under %s ...\n", files, directories, root.c_str());
            fs::create_directories(root);
            MakeTree(root, files, directories);
        }
    } else {
        char pattern[] = "/tmp/bench-walker-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 1;
        root = pattern;
        std::printf("making %d files in %d directories under %s ...\n", files, directories, root.c_str());
        MakeTree(root, files, directories);
    }
    UseDriveTable({Drive{'a', root, "BENCH", false}});

    // Warm the caches for both.
    uint32_t records = 0, recordsOn = 0;
    TimeFind(root);
    TimeWalk(false, records);
    TimeWalk(true, recordsOn);
    std::vector<double> findWall, findCpu, offWall, offCpu, onWall, onCpu;
    for (int round = 0; round < kRounds; ++round) {
        const Times find = TimeFind(root);
        const Times off = TimeWalk(false, records);
        const Times on = TimeWalk(true, recordsOn);
        findWall.push_back(find.wall);
        findCpu.push_back(find.cpu);
        offWall.push_back(off.wall);
        offCpu.push_back(off.cpu);
        onWall.push_back(on.wall);
        onCpu.push_back(on.cpu);
    }
    const double fw = Median(findWall), fc = Median(findCpu);
    const double ow = Median(offWall), oc = Median(offCpu);
    const double nw = Median(onWall), nc = Median(onCpu);
    std::printf("records: %u with analysis off, %u with analysis on\n", records, recordsOn);
    std::printf("medians of %d rounds, milliseconds:      wall       cpu (user+sys)\n", kRounds);
    std::printf("  find -printf '%%s %%T@ %%p\\n'       %9.1f %9.1f\n", fw, fc);
    std::printf("  walk, analysis off                %9.1f %9.1f\n", ow, oc);
    std::printf("  walk, analysis on                 %9.1f %9.1f\n", nw, nc);
    std::printf("ratio walk (analysis off) / find:   %9.2f %9.2f   (goal: at most 1.5)\n", ow / fw, oc / fc);
    std::printf("ratio walk (analysis on) / find:    %9.2f %9.2f\n", nw / fw, nc / fc);
    if (!reuse) fs::remove_all(root);
    return 0;
}
