#pragma once
// The catalog the search and window benchmarks share: volumes of directories at the root, each
// followed by 99 files with a deterministic scatter of 8.3 names (stems of 1 to 8 letters and
// digits, never a Q; one name in eight ends in .TXT), all stamped 7 March 1993; the long
// lower-case names a home or project disk holds (MakeLongName), and AddLongNames, which gives
// most files such real names, as a Linux disk holds them.
#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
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

// Long lower-case names of the kinds a home or project disk holds, from a fixed seed.
inline std::string MakeLongName(uint64_t& seed) {
    static const char* const kWords[] = {
        "project", "notes",   "report", "final",  "draft",  "meeting", "minutes", "invoice", "budget",
        "summary", "holiday", "beach",  "family", "backup", "config",  "server",  "client",  "search",
        "index",   "chapter", "thesis", "slides", "review", "design",  "module",  "test",    "data",
        "export",  "import",  "scan",   "letter", "recipe", "travel",  "garden",  "music",   "release"};
    static const char* const kExtensions[] = {".md",   ".txt", ".pdf", ".docx",   ".odt",
                                              ".cpp",  ".h",   ".py",  ".json",   ".csv",
                                              ".xlsx", ".png", ".mp3", ".tar.gz", ".html"};
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(seed >> 33);
    };
    const auto word = [&] { return std::string(kWords[next() % std::size(kWords)]); };
    char digits[32];
    switch (next() % 4) {
    case 0: // a camera's photo
        std::snprintf(digits, sizeof digits, "%04u%02u%02u_%02u%02u%02u", 2005 + next() % 20, 1 + next() % 12,
                      1 + next() % 28, next() % 24, next() % 60, next() % 60);
        return (next() % 2 == 0 ? "img_" : "dsc_") + std::string(digits) +
               (next() % 3 == 0 ? ".jpg" : ".jpeg");
    case 1: { // a dated document
        std::snprintf(digits, sizeof digits, "-%04u-%02u", 2005 + next() % 20, 1 + next() % 12);
        return word() + "-" + word() + digits + kExtensions[next() % 5];
    }
    case 2: // source or data
        return word() + "_" + word() + "_" + word() + kExtensions[5 + next() % 6];
    default: { // words with a version
        std::snprintf(digits, sizeof digits, "-v%u", 1 + next() % 9);
        return word() + "-" + word() + "-" + word() + digits + kExtensions[next() % std::size(kExtensions)];
    }
    }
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

// Gives 85 % of the files a long name (MakeLongName) and, when names is given, writes the shown
// name of every file to it, one a line (the search finds no directories).
inline void AddLongNames(Catalog& cat, std::ostream* names) {
    uint64_t seed = 2024;
    uint32_t i = 0;
    for (FileRecord& r : cat.Files()) {
        if (r.kind == FileKind::File && i++ % 20 < 17) cat.Extensions().SetRealName(r, MakeLongName(seed));
        if (r.kind == FileKind::File && names != nullptr) *names << RecordName(cat, r) << '\n';
    }
}

} // namespace shelfmap::bench
