// Appends file records in the order a scan produces them (a directory, then about 100 files in
// it), resolving parents, then deletes a volume holding a quarter of them. Prints appends per
// second, the delete time at two catalog sizes (to show it is linear) and the memory per record.
//
//   build/bench/bench_catalog_model [records]      (default 1000000)
#include "catalog/Catalog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>

using namespace shelfmap;
using Clock = std::chrono::steady_clock;

namespace {
long CurrentRssKb() {
    // Scans for the line starting "VmRSS:" and parses from its seventh character; strtol skips the
    // padding and stops at the unit. Gives 0 when the file can't be read or has no such line.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark for the whole process, so it covers
// every Run so far and never drops.
long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Result {
    double appendSeconds;
    double deleteSeconds;
    long rssDeltaKb;
};

Result Run(uint32_t records) {
    const long before = CurrentRssKb();
    Catalog cat;
    const uint16_t volumes = 4;
    for (uint16_t v = 1; v <= volumes; ++v) {
        // The tail record is filled in place first; AppendVolume comes after its fields are set.
        // Files below follow the same order.
        VolumeRecord* vol = cat.VolumeTail();
        vol->number = v;
        vol->id = cat.nextId++;
        SetField(vol->label, "VOL" + std::to_string(v));
        cat.AppendVolume();
    }
    const auto start = Clock::now();
    uint32_t perVolume = records / volumes;
    for (uint16_t v = 1; v <= volumes; ++v) {
        // Reset for each volume, so no file takes a parent from the previous one.
        uint32_t dirId = 0;
        for (uint32_t i = 0; i < perVolume; ++i) {
            FileRecord* f = cat.FileTail();
            // Record 0 of each volume is a directory, then 101, 202 and so on, so dirId is set
            // before the first file needs it.
            const bool isDir = i % 101 == 0;
            // The lengths 7 and 13 include the terminating null.
            std::memcpy(f->name, isDir ? "SUBDIR" : "FILE0001.TXT", isDir ? 7 : 13);
            f->kind = isDir ? FileKind::Directory : FileKind::File;
            f->size = static_cast<int32_t>(i);
            f->stamp = 0x1A2B3C4D;
            f->volume = v;
            f->id = cat.nextId++;
            f->parentId = isDir ? 0 : dirId;
            if (isDir) dirId = f->id;
            cat.AppendFile();
        }
    }
    const double appendSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Read before the delete, while all appended records are still held.
    const long after = CurrentRssKb();
    const auto delStart = Clock::now();
    // Volume 2 was appended between 1 and 3, so its records lie in the middle of the append order.
    cat.DeleteVolume(2);
    const double deleteSeconds = std::chrono::duration<double>(Clock::now() - delStart).count();
    if (cat.fileCount != records - perVolume) std::fprintf(stderr, "unexpected count %u\n", cat.fileCount);
    return {appendSeconds, deleteSeconds, after - before};
}
} // namespace

int main(int argc, char** argv) {
    const uint32_t records = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
    Run(records / 10); // warm-up
    // Half the records gives the base time: 4 ms here and 8 ms for the full run would print ratio
    // 2.
    const Result half = Run(records / 2);
    const Result full = Run(records);
    std::printf("records:                 %u\n", records);
    std::printf("appends per second:      %.1f million\n", records / full.appendSeconds / 1e6);
    std::printf("delete quarter (%u):  %.2f ms\n", records / 2, half.deleteSeconds * 1e3);
    std::printf("delete quarter (%u): %.2f ms   (ratio %.2f; linear is 2)\n", records,
                full.deleteSeconds * 1e3, full.deleteSeconds / half.deleteSeconds);
    std::printf("memory per file record:  %.1f bytes (RSS growth while appending)\n",
                full.rssDeltaKb * 1024.0 / records);
    std::printf("peak RSS:                %ld kB\n", PeakRssKb());
    return 0;
}
