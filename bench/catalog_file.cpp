// Saves and loads a catalog of 1,000,000 file records in 10 volumes (directories of about 100
// files, as a scan produces them) and compares, in the same run:
// - LoadCatalog against reading the same file with `cat` into /dev/null (goal: at most 3 times as
//   long), both in this process (the load alone: making and freeing the catalog are left out) and
//   in a fresh process that only loads, whose memory is not yet mapped; appending the same
//   records to a catalog in memory is shown for scale;
// - LoadCatalog of the same catalog where every second file record also has a real name of 30
//   bytes (an extension record behind it) against the plain load (goal: at most 1.3 times as long);
//   `cat` of that file and its load in a fresh process are shown for scale;
// - SaveCatalog against writing the same bytes with `dd` (goal: at most 2 times as long). The save
//   flushes its temporary file to the disk before the rename, so dd is timed both with and without
//   conv=fsync;
// - the peak memory of a process that only loads the file (goal: at most 100 MB).
// Each figure is the best of several runs.
//
//   build/bench/bench_catalog_file [directory for the files]     (default: the temporary directory)
#include "BenchTiming.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/RecordExtensions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;
using bench::Best;
using bench::Shell;

namespace {

constexpr uint32_t kRecords = 1000000;
constexpr uint16_t kVolumes = 10;
constexpr int kRuns = 5;

// Fills the catalog's blank file tail with record i of volume v (every 101st a directory).
void FillFile(Catalog& cat, uint16_t v, uint32_t i, uint32_t& dirId) {
    FileRecord* f = cat.FileTail();
    const bool isDir = i % 101 == 0;
    std::memcpy(f->name, isDir ? "SUBDIR" : "FILE0001.TXT", isDir ? 7 : 13);
    f->kind = isDir ? FileKind::Directory : FileKind::File;
    f->size = int32_t(i);
    f->stamp = 0x1A672C40;
    f->volume = v;
    f->id = cat.nextId++;
    f->parentId = isDir ? 0 : dirId;
    if (isDir) dirId = f->id;
    cat.AppendFile();
}

void BuildCatalog(Catalog& cat) {
    for (uint16_t v = 1; v <= kVolumes; ++v) {
        VolumeRecord* vol = cat.VolumeTail();
        vol->number = v;
        vol->id = cat.nextId++;
        SetField(vol->label, "VOL" + std::to_string(v));
        SetField(vol->drive, "a:");
        cat.AppendVolume();
    }
    for (uint16_t v = 1; v <= kVolumes; ++v) {
        uint32_t dirId = 0;
        for (uint32_t i = 0; i < kRecords / kVolumes; ++i)
            FillFile(cat, v, i, dirId);
    }
}

// Every second file record gets a real name of 30 bytes, which the 8.3 field cannot hold.
void AddRealNames(Catalog& cat) {
    uint32_t n = 0;
    for (FileRecord& f : cat.Files()) {
        if (n++ % 2 != 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "A long file name %09u.txt", n);
        if (!cat.Extensions().SetRealName(f, name)) std::exit(1);
    }
}

// The load alone, best of several: the catalog is made before and freed after the timing.
double BestLoad(const std::string& file) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        Catalog cat;
        const auto start = Clock::now();
        if (!LoadCatalog(cat, file, false, 0).Succeeded() || cat.fileCount != kRecords) std::exit(1);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Loads the file in this process and prints the load's seconds and the peak resident memory in
// KB (used in a fresh process).
int LoadOnly(const char* file) {
    Catalog cat;
    const auto start = Clock::now();
    if (!LoadCatalog(cat, file, false, 0).Succeeded()) return 1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.9f %ld\n", seconds, usage.ru_maxrss);
    return 0;
}

struct FreshLoad {
    double seconds = 1e9; // the best of the runs
    long peakKb = -1;
};

FreshLoad LoadInFreshProcesses(const std::string& file) {
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --load-only '" + file + "'";
    FreshLoad result;
    for (int i = 0; i < kRuns; ++i) {
        FILE* pipe = ::popen(command.c_str(), "r");
        double seconds = 0;
        long kb = -1;
        if (pipe == nullptr || std::fscanf(pipe, "%lf %ld", &seconds, &kb) != 2) std::exit(1);
        ::pclose(pipe);
        result.seconds = std::min(result.seconds, seconds);
        result.peakKb = std::max(result.peakKb, kb);
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--load-only") == 0) return LoadOnly(argv[2]);
    const std::filesystem::path base = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
    std::string pattern = (base / "catbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    const std::string file = (dir / "bench.cat").string();
    const std::string copy = (dir / "dd.cat").string();
    const std::string named = (dir / "named.cat").string();

    Catalog built;
    BuildCatalog(built);
    const double save = Best(kRuns, [&] {
        if (!SaveCatalog(built, file).Succeeded()) std::exit(1);
    });
    const auto bytes = std::filesystem::file_size(file);
    const double dd =
        Best(kRuns, [&] { Shell("dd if='" + file + "' of='" + copy + "' bs=64K status=none"); });
    const double ddSync =
        Best(kRuns, [&] { Shell("dd if='" + file + "' of='" + copy + "' bs=64K conv=fsync status=none"); });

    AddRealNames(built);
    if (!SaveCatalog(built, named).Succeeded()) return 1;
    const auto namedBytes = std::filesystem::file_size(named);

    const double load = BestLoad(file);
    const double namedLoad = BestLoad(named);
    const double catFile = Best(kRuns, [&] { Shell("cat '" + file + "' > /dev/null"); });
    const double catNamed = Best(kRuns, [&] { Shell("cat '" + named + "' > /dev/null"); });
    const double append = Best(kRuns, [&] {
        Catalog cat;
        for (uint16_t v = 1; v <= kVolumes; ++v) {
            VolumeRecord* vol = cat.VolumeTail();
            vol->number = v;
            vol->id = cat.nextId++;
            cat.AppendVolume();
        }
        for (uint16_t v = 1; v <= kVolumes; ++v) {
            uint32_t dirId = 0;
            for (uint32_t i = 0; i < kRecords / kVolumes; ++i)
                FillFile(cat, v, i, dirId);
        }
    });
    const FreshLoad fresh = LoadInFreshProcesses(file);
    const FreshLoad freshNamed = LoadInFreshProcesses(named);

    std::printf("catalog of %u file records in %u volumes: %llu bytes\n", kRecords, unsigned(kVolumes),
                static_cast<unsigned long long>(bytes));
    std::printf("save   %8.1f ms   dd %8.1f ms  (ratio %.2f, goal <= 2)\n", save * 1e3, dd * 1e3, save / dd);
    std::printf("                     dd conv=fsync %8.1f ms  (ratio %.2f)\n", ddSync * 1e3, save / ddSync);
    std::printf("load   %8.1f ms   cat %6.1f ms  (ratio %.2f, goal <= 3)   %.1f ns per record\n", load * 1e3,
                catFile * 1e3, load / catFile, load * 1e9 / kRecords);
    std::printf("load in a fresh process %8.1f ms  (ratio to cat %.2f)\n", fresh.seconds * 1e3,
                fresh.seconds / catFile);
    std::printf("appending the same records in memory %6.1f ms (for scale)\n", append * 1e3);
    std::printf("load with a 30-byte real name on every second record (%llu bytes) %8.1f ms  (ratio to the "
                "plain load %.2f, goal <= 1.3)\n",
                static_cast<unsigned long long>(namedBytes), namedLoad * 1e3, namedLoad / load);
    std::printf(
        "    cat of that file %6.1f ms (ratio to cat of the plain file %.2f), in a fresh process %8.1f ms\n",
        catNamed * 1e3, catNamed / catFile, freshNamed.seconds * 1e3);
    std::printf("peak RSS of a process that loads the file: %.1f MB (goal <= 100)\n", fresh.peakKb / 1024.0);
    std::filesystem::remove_all(dir);
    return 0;
}
