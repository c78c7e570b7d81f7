// `shelfmap add` of an empty folder to a large catalog file, against copying that file with
// `dd if=CAT of=COPY bs=1M conv=fsync`, in one run (goal: the add at most 0.5 times the copy).
// The catalog holds 10,000,000 file records in 10 volumes, a folder and 99 files in turn, 85 % of
// the files with long lower-case names (`project-notes-2021-03.md`, `img_20190714_160210.jpeg`,
// bench::MakeLongName), saved by SaveCatalog. The add runs as a user runs it: the real program,
// its start included, with Long Names on (the default), where it writes the new volume at the end
// of the file; with Long Names off, where it loads and saves the whole catalog as every add did
// before, for scale; `cat FILE > /dev/null` is shown for scale too. The file is in the page cache
// (it was just written), as it is when a catalog is added to again and again. Each figure is the
// best of several runs; each add adds a volume, and the file read back at the end must hold them
// all, undamaged.
//
//   build/bench/bench_catalog_append [records] [directory]   (default 10000000, the temporary
//   directory; the file takes some 770 MB, its copy as much again)
//   SHELFMAP_TOOL=path overrides the tool (default: ../shelfmap next to this program)
#include "BenchCatalog.h"
#include "BenchTiming.h"

#include "catalog/CatalogFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace shelfmap;
namespace fs = std::filesystem;
using bench::Best;
using bench::Shell;

namespace {

fs::path ToolPath() {
    if (const char* tool = std::getenv("SHELFMAP_TOOL")) return tool;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "shelfmap";
}

} // namespace

int main(int argc, char** argv) {
    const uint32_t records =
        argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 10'000'000;
    fs::path work;
    if (argc > 2) {
        work = argv[2];
        fs::create_directories(work);
    } else {
        std::string pattern = (fs::temp_directory_path() / "shelfmap-append-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return 1;
        work = pattern;
    }
    const fs::path tool = ToolPath();
    const std::string file = (work / "big.cat").string();
    const std::string copy = (work / "copy.cat").string();
    const fs::path empty = work / "empty";
    fs::create_directories(empty);
    // Each run its own settings: none (Long Names on) and Long Names off.
    const fs::path homeOn = work / "home-on";
    const fs::path homeOff = work / "home-off";
    fs::create_directories(homeOn);
    fs::create_directories(homeOff);
    std::ofstream(homeOff / "SHELFMAP.INI") << "[Shelfmap]\nLongNames=0\n";

    {
        Catalog cat;
        bench::BuildBenchCatalog(cat, records, nullptr);
        uint64_t seed = 2024;
        uint32_t i = 0;
        for (FileRecord& r : cat.Files())
            if (r.kind == FileKind::File && i++ % 20 < 17 &&
                !cat.Extensions().SetRealName(r, bench::MakeLongName(seed)))
                return 1;
        if (!SaveCatalog(cat, file).Succeeded()) return 1;
    }
    const auto bytes = fs::file_size(file);

    const auto add = [&](const fs::path& home) {
        return "SHELFMAP_HOME='" + home.string() + "' '" + tool.string() + "' add '" + file + "' '" +
               empty.string() + "' --allow-duplicate > /dev/null";
    };
    int adds = 0;
    const double dd =
        Best(5, [&] { Shell("dd if='" + file + "' of='" + copy + "' bs=1M conv=fsync status=none"); });
    const double cat = Best(5, [&] { Shell("cat '" + file + "' > /dev/null"); });
    const double appended = Best(7, [&] {
        Shell(add(homeOn));
        ++adds;
    });
    const double whole = Best(3, [&] {
        Shell(add(homeOff));
        ++adds;
    });
    // The copy once more, of the file as the adds left it, in case the disk was slower at first.
    const double ddAfter =
        Best(3, [&] { Shell("dd if='" + file + "' of='" + copy + "' bs=1M conv=fsync status=none"); });
    const double ddBest = std::min(dd, ddAfter);

    Catalog loaded;
    const Outcome outcome = LoadCatalog(loaded, file, false, 0);
    uint32_t volumes = 0;
    for ([[maybe_unused]] const VolumeRecord& v : loaded.Volumes())
        ++volumes;
    if (!outcome.Succeeded() || outcome.HasText() || loaded.fileCount != records ||
        volumes != 10u + uint32_t(adds)) {
        std::fprintf(stderr, "the catalog does not read back whole: %s (%u volumes)\n", outcome.text.c_str(),
                     volumes);
        return 1;
    }

    std::printf("catalog of %u file records (85 %% of the files with long names) in 10 volumes: %llu bytes\n",
                records, static_cast<unsigned long long>(bytes));
    std::printf("dd bs=1M conv=fsync       %8.1f ms\n", ddBest * 1e3);
    std::printf("cat > /dev/null           %8.1f ms\n", cat * 1e3);
    std::printf("add, Long Names on        %8.1f ms  (ratio to dd %.2f, goal <= 0.5)\n", appended * 1e3,
                appended / ddBest);
    std::printf("add, Long Names off       %8.1f ms  (ratio to dd %.2f: the whole load and save)\n",
                whole * 1e3, whole / ddBest);
    fs::remove_all(work);
    return 0;
}
