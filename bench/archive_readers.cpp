// Reads the member headers of a ZIP and an LZH archive of 10,000 members each and compares the
// time with the archivers' own listings of the same files in the same run: `unzip -Z1` (which
// reads the central directory) and `lhasa -l`. The archives are made once by `zip` and `lha`
// (jlha) in a scratch folder; each measurement is the best of several runs. A second ZIP of the
// same files is written by `zip` to a pipe, as a streamed archive: its local headers carry no
// compressed sizes, so its members come from the central directory. The readers' time
// covers opening the file, reading every header and recording every member in a catalog; the
// tools' time is that of the whole process, so the time of starting a trivial process
// (/bin/true) is printed beside it. Both CPU time (user + system; steady on a busy machine) and
// wall time are shown.
//
//   build/bench/bench_archive_readers [members]      (default 10000)
#include "archives/ArchiveReaders.h"
#include "catalog/Catalog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

extern char** environ;

namespace {
constexpr int kRuns = 7;

class QuietStatus final : public ScanStatus {
public:
    QuietStatus() { quiet = true; }
    void ShowStatus(const std::string&) override {}
};

struct Times {
    double cpu = -1;  // seconds, user + system
    double wall = -1; // seconds
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double ProcessCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs a command with its output thrown away; its times, or cpu -1 when it failed.
Times TimeCommand(const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    auto start = Clock::now();
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Times t;
    t.wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        t.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return t;
}

void KeepBest(Times& best, const Times& t) {
    if (best.cpu < 0 || t.cpu < best.cpu) best.cpu = t.cpu;
    if (best.wall < 0 || t.wall < best.wall) best.wall = t.wall;
}

Times BestOfCommand(const std::vector<std::string>& args, const fs::path& dir) {
    Times best;
    for (int i = 0; i < kRuns; ++i) {
        Times t = TimeCommand(args, dir);
        if (t.cpu < 0) return {};
        KeepBest(best, t);
    }
    return best;
}

// Opens the archive and records its members in a fresh catalog; the best times and the count.
Times BestOfReader(ArchiveReader read, const fs::path& archive, uint32_t& members) {
    Times best;
    for (int i = 0; i < kRuns; ++i) {
        Catalog catalog;
        QuietStatus status;
        ArchiveScan scan{catalog, status, 1};
        FileRecord* record = catalog.FileTail();
        record->id = catalog.nextId++;
        record->volume = 1;
        catalog.AppendFile();
        double cpu = ProcessCpu();
        auto start = Clock::now();
        auto source = FileByteSource::Open(archive.string());
        read(scan, *record, archive.filename().string(), source.get());
        source.reset();
        Times t;
        t.wall = std::chrono::duration<double>(Clock::now() - start).count();
        t.cpu = ProcessCpu() - cpu;
        KeepBest(best, t);
        members = catalog.fileCount - 1;
    }
    return best;
}

void Row(const char* what, const Times& t, uint32_t members) {
    if (t.cpu < 0) {
        std::printf("  %-28s  (not available)\n", what);
        return;
    }
    std::printf("  %-28s cpu %8.2f ms   wall %8.2f ms", what, t.cpu * 1000, t.wall * 1000);
    if (members > 0) std::printf("   %u members", members);
    std::printf("\n");
}

void Compare(const Times& ours, const Times& tool) {
    if (tool.cpu > 0 && ours.cpu > 0) {
        std::printf("  tool / reader: cpu %.1fx, wall %.1fx\n", tool.cpu / ours.cpu, tool.wall / ours.wall);
    }
}
} // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    fs::path dir = fs::temp_directory_path() / ("shelfmap_bench_archives_" + std::to_string(getpid()));
    fs::create_directories(dir / "files");
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "files/F%05d.TXT", i);
        std::ofstream(dir / name) << "member " << i << " of the benchmark archive, some text to pack "
                                  << std::string(static_cast<size_t>(i % 200), 'x') << "\n";
        names.push_back(name);
    }
    std::vector<std::string> zipArgs = {"zip", "-q", "-X", "bench.zip"};
    std::vector<std::string> lhaArgs = {"lha", "a", "bench.lzh"}; // level 2, the tool's default
    zipArgs.insert(zipArgs.end(), names.begin(), names.end());
    lhaArgs.insert(lhaArgs.end(), names.begin(), names.end());
    std::printf("making archives of %d members with zip and lha ...\n", count);
    bool zipMade = TimeCommand(zipArgs, dir).cpu >= 0;
    std::vector<std::string> streamArgs = {"sh", "-c", "zip -q -X - \"$@\" | cat > stream.zip", "sh"};
    streamArgs.insert(streamArgs.end(), names.begin(), names.end());
    bool streamMade = TimeCommand(streamArgs, dir).cpu >= 0;
    bool lhaMade = TimeCommand(lhaArgs, dir).cpu >= 0;

    std::printf("best of %d runs:\n", kRuns);
    Row("process start (/bin/true)", BestOfCommand({"/bin/true"}, dir), 0);
    uint32_t members = 0;
    if (zipMade) {
        std::printf("ZIP (%ju bytes):\n", static_cast<uintmax_t>(fs::file_size(dir / "bench.zip")));
        Times ours = BestOfReader(ReadZipMembers, dir / "bench.zip", members);
        Row("ReadZipMembers", ours, members);
        Times tool = BestOfCommand({"unzip", "-Z1", "bench.zip"}, dir);
        Row("unzip -Z1", tool, 0);
        Compare(ours, tool);
    }
    if (streamMade) {
        std::printf("streamed ZIP (%ju bytes):\n", static_cast<uintmax_t>(fs::file_size(dir / "stream.zip")));
        Times ours = BestOfReader(ReadZipMembers, dir / "stream.zip", members);
        Row("ReadZipMembers", ours, members);
        Times tool = BestOfCommand({"unzip", "-Z1", "stream.zip"}, dir);
        Row("unzip -Z1", tool, 0);
        Compare(ours, tool);
    }
    if (lhaMade) {
        std::printf("LZH (%ju bytes):\n", static_cast<uintmax_t>(fs::file_size(dir / "bench.lzh")));
        Times ours = BestOfReader(ReadLzhMembers, dir / "bench.lzh", members);
        Row("ReadLzhMembers", ours, members);
        Times tool = BestOfCommand({"lhasa", "-l", "bench.lzh"}, dir);
        Row("lhasa -l", tool, 0);
        Compare(ours, tool);
    }
    fs::remove_all(dir);
    return 0;
}
