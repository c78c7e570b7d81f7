// Lists a directory of 10,000 entries with DOS find first / find next (DOS names, aliases,
// attributes, sizes and packed dates, as the directory walker reads them) and compares the time
// with `ls -f` of the same directory (names only, no status), with `ls -lU` (status of every
// entry, directory order), and with the least any such listing costs: reading the directory
// and asking each entry's status once, in a plain loop.
// Run: nice ./build/bench/bench_drives_findfirst [entries]
#include "platform/DosDrives.h"
#include "platform/DosFind.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/stat.h>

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

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimeLs(const char* flag, const fs::path& dir) {
    const auto start = Clock::now();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string ls = "ls", option = flag, path = dir.string();
    char* argv[] = {ls.data(), option.data(), path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double TimeReadAndStatus(const fs::path& dir) {
    const auto start = Clock::now();
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return -1;
    struct statx status;
    while (const dirent* entry = readdir(d)) {
        statx(dirfd(d), entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status);
    }
    closedir(d);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double TimeFind(size_t& count) {
    const auto start = Clock::now();
    shelfmap::DosFindData data;
    count = 0;
    for (int code = shelfmap::DosFindFirst("a:\\BIG\\*.*", shelfmap::kAttrAll, data); code == 0;
         code = shelfmap::DosFindNext(data)) {
        ++count;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
    char pattern[] = "/tmp/bench-drive-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const fs::path root = pattern;
    const fs::path big = root / "BIG";
    fs::create_directories(big);
    // A mix of what a home directory holds: plain 8.3 names, long names that need aliases, hidden
    // names, and some directories.
    for (int i = 0; i < entries; ++i) {
        char name[64];
        switch (i % 4) {
        case 0:
            std::snprintf(name, sizeof name, "f%05d.txt", i);
            break;
        case 1:
            std::snprintf(name, sizeof name, "Long File Name %05d.html", i);
            break;
        case 2:
            std::snprintf(name, sizeof name, ".hidden-%05d", i);
            break;
        default:
            std::snprintf(name, sizeof name, "dir%05d", i);
            break;
        }
        if (i % 4 == 3) {
            fs::create_directory(big / name);
        } else {
            std::ofstream(big / name) << "x";
        }
    }
    shelfmap::UseDriveTable({shelfmap::Drive{'a', root, {}, false}});

    constexpr int kRounds = 21;
    std::vector<double> lsTimes, lsLongTimes, floorTimes, findTimes;
    size_t found = 0;
    TimeLs("-f", big); // warm the caches for all
    TimeFind(found);
    for (int round = 0; round < kRounds; ++round) {
        lsTimes.push_back(TimeLs("-f", big));
        lsLongTimes.push_back(TimeLs("-lU", big));
        floorTimes.push_back(TimeReadAndStatus(big));
        findTimes.push_back(TimeFind(found));
    }
    const double ls = Median(lsTimes);
    const double find = Median(findTimes);
    std::printf("entries listed by find first/next:     %zu (of %d)\n", found, entries);
    std::printf("medians of %d rounds:\n", kRounds);
    std::printf("  ls -f (a process, names only)        %8.2f ms\n", ls);
    std::printf("  ls -lU (a process, every status)     %8.2f ms\n", Median(lsLongTimes));
    std::printf("  readdir + one statx per entry        %8.2f ms\n", Median(floorTimes));
    std::printf("  find first/next                      %8.2f ms\n", find);
    std::printf("ratio find / ls -f:                    %8.2f (goal: at most 2)\n", find / ls);
    fs::remove_all(root);
    return 0;
}
