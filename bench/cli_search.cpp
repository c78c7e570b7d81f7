// `shelfmap search` over a catalog of 1,000,000 file records against `grep -c` over the same
// names in a text file of one name per line, in the same run. The tool reports its own load,
// search pass, sort and output times (--timing); the pass is also timed here in-process through
// the same core functions (SearchRun over the loaded catalog). Two patterns: *.TXT (about one
// name in eight) and Q*.ZZZ (nothing). Each figure is the best of five runs.
//
//   build/bench/bench_cli_search [records] [work directory]    (default 1000000, a temp dir)
//   SHELFMAP_TOOL=path overrides the tool (default: ../shelfmap next to this program)
#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "search/SearchPass.h"

#include "BenchCatalog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BuildCatalog(Catalog& cat, uint32_t records, std::ofstream& names) {
    bench::BuildBenchCatalog(cat, records, &names);
}

struct Child {
    int status = -1;
    std::string out;
    std::string err;
    double ms = 0;
};

std::string Drain(int fd) {
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(fd);
    return text;
}

// Runs a program; stdout is kept when keepOut, else goes to /dev/null; stderr is kept.
Child Run(const std::vector<std::string>& args, bool keepOut) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) std::abort();
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = keepOut ? outPipe[1] : open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    Child child;
    child.out = Drain(outPipe[0]);
    child.err = Drain(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    child.ms = Ms(start, Clock::now());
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
        if (a == "records") t["found"] = std::strtod(line.substr(line.rfind(' ') + 1).c_str(), nullptr);
    }
    return t;
}

fs::path ToolPath() {
    if (const char* tool = std::getenv("SHELFMAP_TOOL")) return tool;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "shelfmap";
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
    const fs::path tool = ToolPath();
    const fs::path catFile = work / "bench.cat";
    const fs::path namesFile = work / "names.txt";
    {
        Catalog cat;
        std::ofstream names(namesFile);
        BuildCatalog(cat, records, names);
        if (!SaveCatalog(cat, catFile.string()).Succeeded()) return 1;
    }
    std::printf("catalog %s: %u file records, %.1f MB; names %s: %.1f MB\n", catFile.c_str(), records,
                fs::file_size(catFile) / 1e6, namesFile.c_str(), fs::file_size(namesFile) / 1e6);

    // The same pass in this process, through the same core functions.
    Catalog loaded;
    const auto loadStart = Clock::now();
    if (!LoadCatalog(loaded, catFile.string(), false, 0).Succeeded()) return 1;
    const double inProcessLoad = Ms(loadStart, Clock::now());
    std::printf("in-process load: %.1f ms\n\n", inProcessLoad);

    const struct {
        const char* pattern;
        const char* regex; // the same names as an extended regular expression for grep
    } cases[] = {{"*.TXT", "^[^.]+\\.TXT$"}, {"Q*.ZZZ", "^Q[^.]*\\.ZZZ$"}};

    std::printf("%-8s %7s | %9s %9s %9s %9s %9s | %11s | %9s %8s | %s\n", "pattern", "found", "tool load",
                "tool pass", "sort", "output", "tool all", "in-proc pass", "grep -c", "grep #", "pass/grep");
    for (const auto& c : cases) {
        double load = 1e9, pass = 1e9, sort = 1e9, output = 1e9, all = 1e9, grepMs = 1e9, inPass = 1e9;
        double found = 0;
        std::string grepCount;
        for (int run = 0; run < kRuns; ++run) {
            const Child s = Run({tool.string(), "search", catFile.string(), c.pattern, "--timing"}, false);
            if (s.status != 0) {
                std::fprintf(stderr, "shelfmap failed: %s\n", s.err.c_str());
                return 1;
            }
            std::map<std::string, double> t = Timings(s.err);
            load = std::min(load, t["load"]);
            pass = std::min(pass, t["pass"]);
            sort = std::min(sort, t["sort"]);
            output = std::min(output, t["output"]);
            all = std::min(all, s.ms);
            found = t["found"];

            const Child g = Run({"grep", "-c", "-E", c.regex, namesFile.string()}, true);
            grepMs = std::min(grepMs, g.ms);
            grepCount = g.out.substr(0, g.out.find('\n'));

            SearchCriteria criteria;
            SetField(criteria.pattern, c.pattern);
            const auto passStart = Clock::now();
            const SearchRun searchRun(criteria);
            std::vector<const FileRecord*> hits;
            hits.reserve(loaded.fileCount);
            for (const FileRecord& r : loaded.Files())
                if (searchRun.Matches(r)) hits.push_back(&r);
            inPass = std::min(inPass, Ms(passStart, Clock::now()));
            if (std::to_string(hits.size()) != grepCount) {
                std::fprintf(stderr, "counts differ: search %zu, grep %s\n", hits.size(), grepCount.c_str());
                return 1;
            }
        }
        std::printf("%-8s %7.0f | %9.1f %9.1f %9.1f %9.1f %9.1f | %11.1f | %9.1f %8s | %.2f\n", c.pattern,
                    found, load, pass, sort, output, all, inPass, grepMs, grepCount.c_str(), pass / grepMs);
    }
    std::printf("\n(milliseconds, best of %d; 'tool all' is the whole process, 'grep -c' too)\n", kRuns);
    if (argc <= 2) fs::remove_all(work);
    return 0;
}
