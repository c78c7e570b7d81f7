// `shelfmap search` as a whole process on the realistic disk (bench/RealisticTree.h), with the
// name index and without it, side by side with plocate over a database of the same tree and with
// `grep -c` over a file of its names: a rare name, a rare part of a name, a prefix and an
// extension that one file in ten has. Best of five whole processes each (a shell's start
// included for every tool), warm cache; the found counts of the tools are printed to show that
// they agree.
//
//   bench_index_search [DIR] [VOLUMES]
//
// DIR (default /tmp/shelfmap-bench-index) keeps the catalog, the mlocate and plocate databases and
// the name list between runs: they are made once, as VOLUMES volumes of the realistic disk (1: a
// catalog of 1,000,000 files; 10: 10,000,000). Needs build/shelfmap (or SHELFMAP_TOOL=path) and
// plocate-build (Debian's plocate); the database asks for no visibility check, as the tree is not on disk.
#include "BenchCatalog.h"
#include "RealisticTree.h"

#include "catalog/CatalogFile.h"
#include "catalog/RecordNames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace shelfmap;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;

// The mlocate database format (mlocate.db(5)), which plocate-build reads.
class MlocateWriter {
public:
    explicit MlocateWriter(const fs::path& file) : out_(file, std::ios::binary) {
        out_.write("\0mlocate", 8);
        const char header[] = {0, 0, 0, 0, 0 /* version */, 0 /* visibility */, 0, 0};
        out_.write(header, sizeof header);
        out_.write("/\0", 2); // the root the paths begin at
    }
    void Directory(const std::string& path, const std::vector<std::string>& files,
                   const std::vector<std::string>& folders) {
        const char stamp[16] = {};
        out_.write(stamp, sizeof stamp);
        out_.write(path.c_str(), std::streamsize(path.size() + 1));
        for (const std::string& name : folders) {
            out_.put(1);
            out_.write(name.c_str(), std::streamsize(name.size() + 1));
        }
        for (const std::string& name : files) {
            out_.put(0);
            out_.write(name.c_str(), std::streamsize(name.size() + 1));
        }
        out_.put(2);
    }

private:
    std::ofstream out_;
};

void Shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::cerr << "failed: " << command << "\n";
        std::exit(1);
    }
}

double BestMs(const std::string& command) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) < 0) std::abort();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

std::string FirstLine(const std::string& command) {
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return "?";
    char line[256] = {};
    if (std::fgets(line, sizeof line, out) == nullptr) line[0] = '\0';
    pclose(out);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

void Make(const fs::path& dir, int volumes) {
    fs::create_directories(dir);
    Catalog cat;
    MlocateWriter mlocate(dir / "mlocate.db");
    std::ofstream names(dir / "names.txt");
    std::vector<std::string> roots;
    for (int v = 1; v <= volumes; ++v)
        roots.push_back("vol" + std::to_string(v));
    mlocate.Directory("/", {}, roots);
    for (int v = 1; v <= volumes; ++v) {
        const std::string root = "/vol" + std::to_string(v);
        bench::AppendRealisticVolume(cat, uint16_t(v), 1000000, [&](const bench::RealisticFolder& folder) {
            mlocate.Directory(folder.path == "/" ? root : root + folder.path, folder.files, folder.folders);
            for (const std::string& name : folder.files)
                names << name << '\n';
        });
    }
    const Outcome saved = SaveCatalog(cat, (dir / "real.cat").string());
    if (!saved.Succeeded()) {
        std::cerr << saved.text << "\n";
        std::exit(1);
    }
    names.close();
    Shell("plocate-build -l no " + (dir / "mlocate.db").string() + " " + (dir / "plocate.db").string());
}

} // namespace

int main(int argc, char** argv) {
    const fs::path dir = argc > 1 ? argv[1] : "/tmp/shelfmap-bench-index";
    const int volumes = argc > 2 ? std::atoi(argv[2]) : 1;
    const char* toolEnv = std::getenv("SHELFMAP_TOOL");
    const std::string tool = toolEnv != nullptr ? toolEnv : fs::absolute("build/shelfmap").string();
    if (!fs::exists(dir / "real.cat") || !fs::exists(dir / "plocate.db")) {
        std::cout << "making the disk (" << volumes << " volume(s) of 1,000,000 files) in " << dir << "\n";
        Make(dir, volumes);
    }
    const std::string cat = (dir / "real.cat").string();
    const std::string db = (dir / "plocate.db").string();
    const std::string names = (dir / "names.txt").string();
    // The tool keeps its index in its own cache directory here.
    setenv("SHELFMAP_HOME", (dir / "home").c_str(), 1);
    fs::create_directories(dir / "home");
    std::cout << "catalog " << fs::file_size(cat) / 1000000 << " MB, plocate database "
              << fs::file_size(db) / 1000000 << " MB\n";
    // A search that finds no index makes it; with --timing it does so before it exits, and says
    // how long that took.
    fs::remove_all(dir / "home" / "cache");
    const auto made = Clock::now();
    const std::string timing = FirstLine(tool + " search " + cat +
                                         " 'x-never-there-x*' --timing 2>&1 >/dev/null | grep '^index ms'");
    std::cout << "first search, index made: "
              << std::chrono::duration<double, std::milli>(Clock::now() - made).count() << " ms in all ("
              << timing << ")\n";
    for (const auto& entry : fs::directory_iterator(dir / "home" / "cache"))
        std::cout << "index " << entry.path().filename().string() << " "
                  << fs::file_size(entry.path()) / 1000000 << " MB\n";

    struct Case {
        std::string pattern;   // shelfmap's
        std::string plocate;   // plocate -b -i's
        std::string grepFixed; // grep -c -F -i's, empty for none
    };
    const std::vector<Case> cases = {
        {bench::kRareName, bench::kRareName, bench::kRareName},
        {"*smoothie*", "smoothie", "smoothie"},
        {"*foo*", "foo", "foo"},
        {"img_2019*", "img_2019*", ""},
        {"*.txt", "*.txt", ".txt"},
    };
    std::printf("\n%-34s %10s %10s %12s %12s %10s %8s %10s\n", "pattern", "found", "plocate", "no index ms",
                "index ms", "plocate ms", "ratio", "grep ms");
    for (const Case& c : cases) {
        const std::string found = FirstLine(tool + " search " + cat + " '" + c.pattern + "' --count");
        const std::string plocateFound = FirstLine("plocate -d " + db + " -b -i -c '" + c.plocate + "'");
        const double plain = BestMs(tool + " search " + cat + " '" + c.pattern + "' --no-index > /dev/null");
        const double indexed = BestMs(tool + " search " + cat + " '" + c.pattern + "' > /dev/null");
        const double plocate = BestMs("plocate -d " + db + " -b -i '" + c.plocate + "' > /dev/null");
        const double grep =
            c.grepFixed.empty() ? 0 : BestMs("grep -c -F -i '" + c.grepFixed + "' " + names + " > /dev/null");
        std::printf("%-34s %10s %10s %12.1f %12.1f %10.1f %8.2f %10.1f\n", c.pattern.c_str(), found.c_str(),
                    plocateFound.c_str(), plain, indexed, plocate, indexed / plocate, grep);
    }
    return 0;
}
