// Catalogues a tree of 100,000 files in 1,000 directories (one archive in each directory, ZIP,
// LZH, ARC and ARJ in turn, copied from the archive fixtures) set up as a drive, and in the same
// run times `find TREE -printf '%s %T@ %p\n' > /dev/null` on the same tree with a warm cache:
// find also reads every directory and asks every entry's status, and prints size, date and path.
// The walk is timed with the analysis of every archive kind switched off (the goal: at most 1.5
// times find) and switched on, reported separately. Each figure is the median of several rounds;
// every round of the walk catalogues into a fresh catalog, quiet (as Auto is on a hard disk).
//
//   nice build/bench/bench_walker [files] [directories] [tree] [--deep[=DIR]] [--usr] [--only]
//                                                          (default 100000 1000)
//
// With a third argument the tree is made there (when missing), kept, and used again next time.
// Further rounds, each walk with the analysis off against find, on a tree of its own:
//   --deep   a tree of the same number of files whose directories go 12 levels deep (kept in DIR
//            when given, like the third argument), as a walk costs per level of depth;
//   --usr    /usr/share and /usr as they are on this machine, when present: real names, real
//            directory sizes and depths;
//   --only   leaves the first tree out (for a short run of the further rounds).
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
constexpr int kFurtherRounds = 5;
constexpr int kDeepLevels = 12;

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

// The directories of the first tree: ten top directories with the rest spread below them.
std::vector<fs::path> FlatDirectories(const fs::path& root, int directories) {
    const int top = std::min(10, directories);
    std::vector<fs::path> dirs;
    for (int d = 0; d < directories; ++d) {
        char name[64];
        std::snprintf(name, sizeof name, d % 3 == 0 ? "Project Folder %04d" : "dir%05d", d);
        const fs::path dir = d < top ? root / name : dirs[static_cast<size_t>(d % top)] / name;
        fs::create_directories(dir);
        dirs.push_back(dir);
    }
    return dirs;
}

// The directories of the deep tree: ten top directories, below them chains of directories that
// go kDeepLevels levels deep in all, until there are as many directories as asked for.
std::vector<fs::path> DeepDirectories(const fs::path& root, int directories) {
    const int top = std::min(10, directories);
    std::vector<fs::path> dirs;
    for (int d = 0; d < top; ++d) {
        char name[64];
        std::snprintf(name, sizeof name, d % 3 == 0 ? "Project Folder %04d" : "dir%05d", d);
        dirs.push_back(root / name);
    }
    for (int chain = 0; static_cast<int>(dirs.size()) < directories; ++chain) {
        fs::path dir = dirs[static_cast<size_t>(chain % top)];
        for (int level = 2; level <= kDeepLevels && static_cast<int>(dirs.size()) < directories; ++level) {
            char name[64];
            std::snprintf(name, sizeof name, level % 3 == 0 ? "Level %02d of chain %03d" : "lv%02d_%03d",
                          level, chain);
            dir /= name;
            dirs.push_back(dir);
        }
    }
    for (const fs::path& dir : dirs)
        fs::create_directories(dir);
    return dirs;
}

// Fills the directories with files named as a home directory holds them (plain 8.3 names, long
// and mixed-case names that need aliases, hidden names), and one archive per directory.
void FillDirectories(const std::vector<fs::path>& dirs, int files) {
    const fs::path fixtures = fs::path(__FILE__).parent_path().parent_path() / "tests/archives/fixtures";
    const char* archives[] = {"members.zip", "level1.lzh", "members.arc", "members.arj"};
    const int directories = static_cast<int>(dirs.size());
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

// A tree to time: made in `kept` (when missing) and kept there, or made in a temporary directory
// removed again at the end.
struct BenchTree {
    fs::path root;
    bool temporary = false;
    ~BenchTree() {
        if (temporary) fs::remove_all(root);
    }
};

void MakeTree(BenchTree& tree, const std::string& kept, int files, int directories, bool deep) {
    if (!kept.empty()) {
        tree.root = kept;
        if (fs::is_directory(tree.root)) return;
        fs::create_directories(tree.root);
    } else {
        char pattern[] = "/tmp/bench-walker-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::exit(1);
        tree.root = pattern;
        tree.temporary = true;
    }
    std::printf("making %d files in %d directories%s under %s ...\n", files, directories,
                deep ? " (12 levels deep)" : "", tree.root.c_str());
    FillDirectories(deep ? DeepDirectories(tree.root, directories) : FlatDirectories(tree.root, directories),
                    files);
}

// The walk with analysis off against find on one tree, as drive a:; medians and ranges of rounds.
void CompareWithFind(const char* title, const fs::path& root, int rounds) {
    UseDriveTable({Drive{'a', root, "BENCH", false}});
    uint32_t records = 0;
    TimeFind(root);
    TimeWalk(false, records);
    std::vector<double> findWall, findCpu, offWall, offCpu;
    for (int round = 0; round < rounds; ++round) {
        const Times find = TimeFind(root);
        const Times off = TimeWalk(false, records);
        findWall.push_back(find.wall);
        findCpu.push_back(find.cpu);
        offWall.push_back(off.wall);
        offCpu.push_back(off.cpu);
    }
    const auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        static char text[64];
        std::snprintf(text, sizeof text, "%.1f-%.1f", v.front(), v.back());
        return std::string(text);
    };
    std::printf("%s (%s): %u records\n", title, root.c_str(), records);
    std::printf("medians of %d rounds, milliseconds:      wall       cpu (user+sys)   wall range\n", rounds);
    std::printf("  find -printf '%%s %%T@ %%p\\n'       %9.1f %9.1f   %s\n", Median(findWall),
                Median(findCpu), range(findWall).c_str());
    std::printf("  walk, analysis off                %9.1f %9.1f   %s\n", Median(offWall), Median(offCpu),
                range(offWall).c_str());
    std::printf("ratio walk (analysis off) / find:   %9.2f %9.2f   (goal: at most 1.2)\n",
                Median(offWall) / Median(findWall), Median(offCpu) / Median(findCpu));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    bool deep = false, usr = false, only = false;
    std::string deepTree;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--deep" || arg.rfind("--deep=", 0) == 0) {
            deep = true;
            if (arg.size() > 7) deepTree = arg.substr(7);
        } else if (arg == "--usr") {
            usr = true;
        } else if (arg == "--only") {
            only = true;
        } else {
            positional.push_back(arg);
        }
    }
    const int files = positional.size() > 0 ? std::atoi(positional[0].c_str()) : 100000;
    const int directories = positional.size() > 1 ? std::atoi(positional[1].c_str()) : 1000;
    if (files < 1 || directories < 1) return 2;

    if (!only) {
        // A third argument names a tree made by an earlier run, kept and used again.
        BenchTree tree;
        MakeTree(tree, positional.size() > 2 ? positional[2] : std::string(), files, directories, false);
        const fs::path& root = tree.root;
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
        std::printf("ratio walk (analysis off) / find:   %9.2f %9.2f   (goal: at most 1.5)\n", ow / fw,
                    oc / fc);
        std::printf("ratio walk (analysis on) / find:    %9.2f %9.2f\n", nw / fw, nc / fc);
    }
    if (deep) {
        BenchTree tree;
        MakeTree(tree, deepTree, files, directories, true);
        CompareWithFind("deep tree, 12 levels", tree.root, kFurtherRounds);
    }
    if (usr) {
        for (const char* real : {"/usr/share", "/usr"}) {
            if (fs::is_directory(real)) CompareWithFind("real tree", real, kFurtherRounds);
        }
    }
    return 0;
}
