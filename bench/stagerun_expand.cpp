// Expansion speed of stagerun: expands a 50 MB companion file into a program file, as the
// launcher does, and reports MB/s (1 MB = 10^6 bytes) of companion read and of program written.
//
// Three coded streams of the same size: the stream of a real program (the first 256 KB of this
// benchmark's own executable, packed by the tests' encoder and repeated to 50 MB), only literals,
// and only 18-byte references. Usage: bench_stagerun_expand [MB]   (default 50; best of 3 runs)
#include "launcher/Expansion.h"

#include "../tests/launcher/LzssEncoder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 3;

// CPU seconds (user + system) of this process: the machine is shared, so wall time alone says
// as much about the neighbours as about the launcher.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string RepeatTo(const std::string& stream, std::size_t size) {
    std::string out;
    out.reserve(size);
    while (out.size() < size)
        out.append(stream, 0, std::min(stream.size(), size - out.size()));
    return out;
}

std::string OwnProgramBytes(std::size_t size) {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

std::string LiteralStream(std::size_t size) {
    std::mt19937 random(1);
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        out[i] = i % 9 == 0 ? '\xFF' : static_cast<char>(random() & 0xFF);
    return out;
}

std::string LongReferenceStream(std::size_t size) {
    std::mt19937 random(2);
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t at = i % 17; // flag byte, then 8 references of 2 bytes
        out[i] = at == 0       ? '\0'
                 : at % 2 == 1 ? static_cast<char>(random() & 0xFF)
                               : static_cast<char>((random() & 0xF0) | 0x0F);
    }
    return out;
}

void Measure(const char* name, const std::string& stream, const fs::path& dir) {
    const fs::path companion = dir / "BENCH.BIN";
    const fs::path program = dir / "INSbench";
    {
        std::ofstream out(companion, std::ios::binary | std::ios::trunc);
        out << "QTXLZSS1" << std::string(13, '\0') << stream;
    }
    double best = 1e9, bestCpu = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        const int result = shelfmap::ExpandCompanion(companion.string(), program.string());
        const double cpu = CpuSeconds() - cpuStart;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result != 0) {
            std::fprintf(stderr, "%s: expansion failed with %d\n", name, result);
            std::exit(1);
        }
        best = std::min(best, seconds);
        bestCpu = std::min(bestCpu, cpu);
    }
    const double in = static_cast<double>(fs::file_size(companion)) / 1e6;
    const double out = static_cast<double>(fs::file_size(program)) / 1e6;
    std::printf("%-14s companion %5.1f MB  program %5.1f MB | wall %5.3f s: %6.1f MB/s in %6.1f MB/s out"
                " | cpu %5.3f s: %6.1f MB/s in %6.1f MB/s out\n",
                name, in, out, best, in / best, out / best, bestCpu, in / bestCpu, out / bestCpu);
    fs::remove(companion);
    fs::remove(program);
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t size = static_cast<std::size_t>(argc > 1 ? std::atof(argv[1]) : 50.0) * 1000000;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/stagerun-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;

    Measure("real program", RepeatTo(shelfmap::test::EncodeLzss(OwnProgramBytes(256 * 1024)), size), dir);
    Measure("literals only", LiteralStream(size), dir);
    Measure("18-byte refs", LongReferenceStream(size), dir);
    fs::remove_all(dir);
    return 0;
}
