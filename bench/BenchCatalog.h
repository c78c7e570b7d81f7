#pragma once
// The catalog the search and window benchmarks share: volumes of directories at the root, each
// followed by 99 files with a deterministic scatter of 8.3 names (stems of 1 to 8 letters and
// digits, never a Q; one name in eight ends in .TXT), all stamped 7 March 1993.
#include "catalog/Catalog.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace shelfmap::bench {

inline std::string MakeName(uint64_t& seed) {
    static const char* const kExtensions[] = {"TXT", "DOC", "EXE", "COM", "BAT", "DAT", "C", ""};
    static const char kChars[] = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789_"; // no Q: Q*.ZZZ finds nothing
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(seed >> 33);
    };
    std::string name;
    const unsigned stem = 1 + next() % 8;
    for (unsigned i = 0; i < stem; ++i)
        name += kChars[next() % (sizeof kChars - 1)];
    const char* ext = kExtensions[next() % 8];
    if (*ext != '\0') name += std::string(".") + ext;
    return name;
}

// records file records spread evenly over `volumes` volumes numbered from 1; every name is also
// written to names, one a line, when names is given.
inline void BuildBenchCatalog(Catalog& cat, uint32_t records, std::ostream* names, uint16_t volumes = 10) {
    for (uint16_t v = 1; v <= volumes; ++v) {
        VolumeRecord* vol = cat.VolumeTail();
        vol->number = v;
        vol->id = cat.nextId++;
        vol->diskSize = 1457664;
        SetField(vol->label, "BENCH" + std::to_string(v));
        SetField(vol->drive, "a:");
        cat.AppendVolume();
    }
    uint64_t seed = 12345;
    uint32_t dirId = 0;
    for (uint32_t i = 0; i < records; ++i) {
        FileRecord* f = cat.FileTail();
        const bool isDir = i % 100 == 0;
        f->volume = static_cast<uint16_t>(1 + i / (records / volumes + 1));
        f->id = cat.nextId++;
        f->stamp = (13u << 9 | 3u << 5 | 7u) << 16;
        std::string name;
        if (isDir) {
            name = "DIR" + std::to_string(i / 100 % 100000);
            f->kind = FileKind::Directory;
            f->parentId = 0;
            dirId = f->id;
        } else {
            name = MakeName(seed);
            f->kind = FileKind::File;
            f->size = static_cast<int32_t>(i % 100000);
            f->parentId = dirId;
        }
        SetField(f->name, name);
        if (names != nullptr) *names << name << '\n';
        cat.AppendFile();
    }
}

} // namespace shelfmap::bench
