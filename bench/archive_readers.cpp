// Reads the member headers of a ZIP and an LZH archive of 10,000 members each and compares the
// time with the archivers' own listings of the same files in the same run: `unzip -Z1` (which
// reads the central directory) and `lhasa -l`. The archives are made once by `zip` and `lha`
// (jlha) in a scratch folder; each measurement is the best of several runs. The readers' time
// covers opening the file, reading every header and recording every member in a catalog; the
// tools' time is the wall time of the whole process, so the time of starting a trivial process
// (/bin/true) is printed beside it.
//
//   build/bench/bench_archive_readers [members]      (default 10000)
#include "archives/ArchiveReaders.h"
#include "catalog/Catalog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <spawn.h>
#include <string>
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

// Runs a command with its output thrown away; the wall time in seconds, or -1 when it failed.
double TimeCommand(const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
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
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double BestOfCommand(const std::vector<std::string>& args, const fs::path& dir) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        double t = TimeCommand(args, dir);
        if (t < 0) return -1;
        if (t < best) best = t;
    }
    return best;
}

// Opens the archive and records its members in a fresh catalog; the best time and the count.
double BestOfReader(ArchiveReader read, const fs::path& archive, uint32_t& members) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        Catalog catalog;
        QuietStatus status;
        ArchiveScan scan{catalog, status, 1};
        FileRecord* record = catalog.FileTail();
        record->id = catalog.nextId++;
        catalog.AppendFile();
        auto start = Clock::now();
        auto source = FileByteSource::Open(archive.string());
        read(scan, *record, archive.filename().string(), source.get());
        source.reset();
        double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (t < best) best = t;
        members = catalog.fileCount - 1;
    }
    return best;
}

void Row(const char* what, double seconds, uint32_t members) {
    if (seconds < 0) {
        std::printf("  %-34s  (not available)\n", what);
    } else {
        std::printf("  %-34s %9.2f ms", what, seconds * 1000);
        if (members > 0) std::printf("   %u members", members);
        std::printf("\n");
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
    std::vector<std::string> lhaArgs = {"lha", "a", "bench.lzh"};  // level 2, the tool's default
    zipArgs.insert(zipArgs.end(), names.begin(), names.end());
    lhaArgs.insert(lhaArgs.end(), names.begin(), names.end());
    std::printf("making archives of %d members with zip and lha ...\n", count);
    bool zipMade = TimeCommand(zipArgs, dir) >= 0;
    bool lhaMade = TimeCommand(lhaArgs, dir) >= 0;

    std::printf("best of %d runs:\n", kRuns);
    Row("process start (/bin/true)", BestOfCommand({"/bin/true"}, dir), 0);
    uint32_t members = 0;
    if (zipMade) {
        std::printf("ZIP (%ju bytes):\n", static_cast<uintmax_t>(fs::file_size(dir / "bench.zip")));
        double ours = BestOfReader(ReadZipMembers, dir / "bench.zip", members);
        Row("ReadZipMembers", ours, members);
        double tool = BestOfCommand({"unzip", "-Z1", "bench.zip"}, dir);
        Row("unzip -Z1", tool, 0);
        if (tool > 0) std::printf("  reader is %.1f times as fast\n", tool / ours);
    }
    if (lhaMade) {
        std::printf("LZH (%ju bytes):\n", static_cast<uintmax_t>(fs::file_size(dir / "bench.lzh")));
        double ours = BestOfReader(ReadLzhMembers, dir / "bench.lzh", members);
        Row("ReadLzhMembers", ours, members);
        double tool = BestOfCommand({"lhasa", "-l", "bench.lzh"}, dir);
        Row("lhasa -l", tool, 0);
        if (tool > 0) std::printf("  reader is %.1f times as fast\n", tool / ours);
    }
    fs::remove_all(dir);
    return 0;
}
