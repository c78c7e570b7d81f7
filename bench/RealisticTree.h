#pragma once
// A disk as people fill it, for the benchmarks that compare the search with the tools a Linux user
// would pick instead: 1,000,000 files in 10,110 folders four levels deep (10, 100, 1,000 and
// 9,000 folders), some 99 files each; 85 % of the files with long lower-case names
// (`project-notes-2021-03.md`, `img_20190714_160210.jpeg`), the rest 8.3 names; folders named
// as people name them. Everything from fixed seeds, so that every run builds the same disk.
#include "BenchCatalog.h"
#include "catalog/Catalog.h"
#include "catalog/RecordExtensions.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace shelfmap::bench {

inline uint32_t NextRandom(uint64_t& seed) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(seed >> 33);
}

// The name one file of every realistic volume bears and no other: a rare name to look for.
inline constexpr char kRareName[] = "kiwi-smoothie-recipe-grandma.odt";

// What the realistic volume holds, handed out as it is appended: each folder's path below the
// volume's root ("/photos-2019/..."), with the names of its files and of its subfolders.
struct RealisticFolder {
    std::string path;
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// Appends volume `number` (label LABEL<number>) as the realistic disk, with `files` files. Each
// folder, with what it holds, goes to visit when given (the mlocate database is written from it).
inline void AppendRealisticVolume(Catalog& cat, uint16_t number, uint32_t files = 1000000,
                                  const std::function<void(const RealisticFolder&)>& visit = {}) {
    static const char* const kFolderWords[] = {"photos",  "documents", "projects", "music",  "backup",
                                               "archive", "work",      "private",  "travel", "source",
                                               "scans",   "downloads", "videos",   "books",  "mail"};
    VolumeRecord* vol = cat.VolumeTail();
    vol->number = number;
    vol->id = cat.nextId++;
    vol->diskSize = 2000000000;
    SetField(vol->label, "LABEL" + std::to_string(number));
    SetField(vol->drive, "a:");
    cat.AppendVolume();

    constexpr uint32_t kFanOut[] = {10, 10, 10, 9};
    constexpr uint32_t kFolders = 10 + 100 + 1000 + 9000;
    uint64_t seed = 777 + number;
    uint32_t filesLeft = files;
    uint32_t foldersLeft = kFolders;
    bool rarePlaced = false;
    const std::function<void(FileRecord*, const std::string&, int)> fill =
        [&](FileRecord* parent, const std::string& path, int depth) {
            RealisticFolder folder;
            folder.path = path.empty() ? "/" : path;
            // The files of this folder first, then its folders, each followed by what it holds.
            const uint32_t here = foldersLeft == 0 ? filesLeft : filesLeft / (foldersLeft + 1);
            for (uint32_t i = 0; i < here; ++i) {
                FileRecord* f = cat.FileTail();
                f->volume = number;
                f->id = cat.nextId++;
                f->kind = FileKind::File;
                f->stamp = ((25u + NextRandom(seed) % 20) << 25 | (1u + NextRandom(seed) % 12) << 21 |
                            (1u + NextRandom(seed) % 28) << 16 | NextRandom(seed) % 0xBF7Fu);
                f->size = static_cast<int32_t>(NextRandom(seed) % 5000000);
                std::string name;
                bool dosName = false;
                if (!rarePlaced && depth == 4 && NextRandom(seed) % 1000 == 0) {
                    name = kRareName;
                    rarePlaced = true;
                } else if (NextRandom(seed) % 20 < 17) {
                    name = MakeLongName(seed);
                } else {
                    name = MakeName(seed);
                    dosName = true;
                }
                if (dosName) {
                    SetField(f->name, name);
                } else {
                    SetField(f->name, "F" + std::to_string(f->id % 10000000));
                    cat.Extensions().SetRealName(*f, name);
                }
                folder.files.push_back(name);
                cat.AppendFileUnder(parent);
            }
            filesLeft -= here;
            if (depth == 4) {
                if (visit) visit(folder);
                return;
            }
            std::vector<std::pair<FileRecord*, std::string>> children;
            for (uint32_t i = 0; i < kFanOut[depth]; ++i) {
                FileRecord* d = cat.FileTail();
                d->volume = number;
                d->id = cat.nextId++;
                d->kind = FileKind::Directory;
                d->stamp = (30u << 25 | 6u << 21 | 1u << 16);
                char suffix[16];
                std::snprintf(suffix, sizeof suffix, "-%04u", 2005 + NextRandom(seed) % 20);
                const std::string name = kFolderWords[NextRandom(seed) % std::size(kFolderWords)] +
                                         std::string(suffix) + "-" + std::to_string(i);
                SetField(d->name, "D" + std::to_string(d->id % 10000000));
                cat.Extensions().SetRealName(*d, name);
                folder.folders.push_back(name);
                cat.AppendFileUnder(parent);
                --foldersLeft;
                children.emplace_back(d, path + "/" + name);
            }
            if (visit) visit(folder);
            for (const auto& [record, childPath] : children)
                fill(record, childPath, depth + 1);
        };
    fill(nullptr, "", 0);
}

} // namespace shelfmap::bench
