// Big result sets of the command-line tool, sorted and printed, as whole processes: a catalog of
// 1,000,000 file records on one volume, in 10,000 folders four levels deep, 85 % of the files
// (and folders) with long lower-case names (bench/BenchCatalog.h), the rest 8.3. Timed:
//   - `shelfmap search CAT '*.txt'` and `'*'` (lines, csv, json), with the tool's own split of
//     load, pass, sort and output (--timing);
//   - `shelfmap files CAT 1` (lines, csv, json), the whole volume;
//   - beside them `LC_ALL=C sort` of a file of the same shown names, one a line, and
//     `grep -c` of the `*.txt` names in it.
// Wall time and peak RSS of each child (wait4), best of three; the output goes to /dev/null after
// being counted once through a pipe.
//
//   build/bench/bench_cli_big_results [records] [work directory]   (default 1000000, a temp dir)
//   SHELFMAP_TOOL=path overrides the tool (default: ../shelfmap next to this program)
#include "BenchCatalog.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/RecordNames.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 3;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// An 8.3 alias of a long name, as a scan gives it: the first letters of the stem in capitals,
// a number, and the first three of the extension.
std::string AliasOf(const std::string& name, uint32_t n) {
    std::string stem;
    for (char c : name.substr(0, name.find('.'))) {
        if (stem.size() == 4) break;
        if (std::isalnum(static_cast<unsigned char>(c)))
            stem += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    stem += std::to_string(n % 10000);
    const size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1, 3);
    for (char& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext.empty() ? stem : stem + "." + ext;
}

// One volume; folders 10 wide and 4 deep (10 + 100 + 1,000 + 10,000), the files spread evenly
// over the 10,000 deepest ones. Every shown file name goes to `names`, one a line.
void BuildTree(Catalog& cat, uint32_t files, std::ostream& names) {
    VolumeRecord* vol = cat.VolumeTail();
    vol->number = 1;
    vol->id = cat.nextId++;
    vol->diskSize = 2000000000;
    SetField(vol->label, "HOMEDISK");
    SetField(vol->drive, "c:");
    cat.AppendVolume();
    uint64_t nameSeed = 2024;
    uint64_t dosSeed = 12345;
    uint32_t count = 0; // every record, for the aliases and the 85 %
    const uint32_t leaves = 10000;
    const uint32_t perLeaf = files / leaves;
    const auto addRecord = [&](FileRecord* parent, bool folder) -> FileRecord* {
        FileRecord* f = cat.FileTail();
        f->volume = 1;
        f->id = cat.nextId++;
        f->stamp = ((2019u - 1980u) << 25 | (1u + count % 12) << 21 | (1u + count % 28) << 16) |
                   (count % 24) << 11 | (count % 60) << 5 | (count % 30);
        f->kind = folder ? FileKind::Directory : FileKind::File;
        f->size = folder ? 0 : static_cast<int32_t>((count * 2654435761u) % 5000000);
        const bool isLong = count % 20 < 17;
        std::string name;
        if (isLong) {
            name = folder ? "folder-" + bench::MakeLongName(nameSeed) : bench::MakeLongName(nameSeed);
            if (folder) name = name.substr(0, name.rfind('.'));
            SetField(f->name, AliasOf(name, count));
        } else {
            SetField(f->name, bench::MakeName(dosSeed));
        }
        cat.AppendFileUnder(parent);
        FileRecord* record = cat.FileTail()->prev;
        if (isLong) cat.Extensions().SetRealName(*record, name);
        if (!folder) names << RecordName(cat, *record) << '\n';
        ++count;
        return record;
    };
    uint32_t leaf = 0;
    for (int a = 0; a < 10; ++a) {
        FileRecord* l1 = addRecord(nullptr, true);
        for (int b = 0; b < 10; ++b) {
            FileRecord* l2 = addRecord(l1, true);
            for (int c = 0; c < 10; ++c) {
                FileRecord* l3 = addRecord(l2, true);
                for (int d = 0; d < 10; ++d, ++leaf) {
                    FileRecord* l4 = addRecord(l3, true);
                    const uint32_t here = perLeaf + (leaf < files % leaves ? 1 : 0);
                    for (uint32_t i = 0; i < here; ++i)
                        addRecord(l4, false);
                }
            }
        }
    }
}

struct Child {
    int status = -1;
    double ms = 0;
    double cpuMs = 0; // user + system
    long peakKb = 0;
    size_t bytes = 0;
    size_t lines = 0;
    std::string err;
};

std::string Drain(int fd) {
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(fd);
    return text;
}

// Runs a command through the shell; stdout is counted through a pipe when count, else goes to
// /dev/null; stderr is kept. Wall time from fork to reaping, peak RSS from wait4.
Child Run(const std::string& command, bool count) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) std::abort();
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = count ? outPipe[1] : open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    Child child;
    char buffer[1 << 16];
    for (ssize_t n; (n = read(outPipe[0], buffer, sizeof buffer)) > 0;) {
        child.bytes += size_t(n);
        child.lines += size_t(std::count(buffer, buffer + n, '\n'));
    }
    close(outPipe[0]);
    child.err = Drain(errPipe[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    child.ms = Ms(start, Clock::now());
    child.peakKb = usage.ru_maxrss;
    child.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return child;
}

// "name value" lines of the tool's --timing report.
std::map<std::string, double> Timings(const std::string& err) {
    std::map<std::string, double> t;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string a, b;
        double v = 0;
        if (words >> a >> b >> v) t[a] = v;
    }
    return t;
}

fs::path ToolPath() {
    if (const char* tool = std::getenv("SHELFMAP_TOOL")) return tool;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "shelfmap";
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

int main(int argc, char** argv) {
    const uint32_t records = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
    fs::path work;
    if (argc > 2) {
        work = argv[2];
        fs::create_directories(work);
    } else {
        std::string pattern = (fs::temp_directory_path() / "shelfmap-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return 1;
        work = pattern;
    }
    const std::string tool = Quoted(ToolPath().string());
    const std::string catFile = Quoted((work / "tree.cat").string());
    const std::string namesFile = Quoted((work / "names.txt").string());
    {
        Catalog cat;
        std::ofstream names(work / "names.txt");
        BuildTree(cat, records, names);
        if (!SaveCatalog(cat, (work / "tree.cat").string()).Succeeded()) return 1;
        std::printf("catalog %s: %u files, %u records, %zu with a long name, %.1f MB; names %.1f MB\n",
                    catFile.c_str(), records, cat.fileCount, cat.Extensions().RecordCount(),
                    static_cast<double>(fs::file_size(work / "tree.cat")) / 1e6,
                    static_cast<double>(fs::file_size(work / "names.txt")) / 1e6);
    }
    const struct {
        const char* label;
        std::string command;
    } cases[] = {
        {"search *.txt", tool + " search " + catFile + " '*.txt' --timing"},
        {"search * lines", tool + " search " + catFile + " '*' --timing"},
        {"search * csv", tool + " search " + catFile + " '*' --format csv --timing"},
        {"search * json", tool + " search " + catFile + " '*' --format json --timing"},
        {"files 1 lines", tool + " files " + catFile + " 1"},
        {"files 1 csv", tool + " files " + catFile + " 1 --format csv"},
        {"files 1 json", tool + " files " + catFile + " 1 --format json"},
        {"LC_ALL=C sort", "env LC_ALL=C sort " + namesFile},
        {"sort -f", "env LC_ALL=C sort -f " + namesFile},
        {"grep -c .txt$", "env LC_ALL=C grep -c -i '\\.txt$' " + namesFile},
    };
    std::printf("\n%-16s %9s %11s %8s %8s | %8s %8s %8s %8s | %9s %6s\n", "command", "lines", "MB out", "ms",
                "cpu ms", "load", "pass", "sort", "output", "peak MB", "us/ln");
    for (const auto& c : cases) {
        const Child counted = Run(c.command, true);
        if (counted.status != 0) {
            std::fprintf(stderr, "%s failed (%d): %s\n", c.command.c_str(), counted.status,
                         counted.err.c_str());
            return 1;
        }
        double ms = 1e300;
        double cpuMs = 1e300;
        long peakKb = 0;
        std::map<std::string, double> best;
        for (int run = 0; run < kRuns; ++run) {
            const Child child = Run(c.command, false);
            if (child.ms < ms) {
                ms = child.ms;
                best = Timings(child.err);
            }
            peakKb = std::max(peakKb, child.peakKb);
            cpuMs = std::min(cpuMs, child.cpuMs);
        }
        const auto part = [&best](const char* name) { return best.count(name) ? best[name] : 0.0; };
        std::printf("%-16s %9zu %11.1f %8.1f %8.1f | %8.1f %8.1f %8.1f %8.1f | %9.1f %6.3f\n", c.label,
                    counted.lines, static_cast<double>(counted.bytes) / 1e6, ms, cpuMs, part("load"),
                    part("pass"), part("sort"), part("output"), static_cast<double>(peakKb) / 1024.0,
                    ms * 1000.0 / static_cast<double>(std::max<size_t>(counted.lines, 1)));
    }
    std::printf("\n(whole processes to /dev/null, best wall time of %d and least CPU time (user + system); "
                "peak RSS the largest; us/ln the wall time per line printed; load..output from --timing, of "
                "the run with the best wall time)\n",
                kRuns);
    if (argc <= 2) fs::remove_all(work);
    return 0;
}
