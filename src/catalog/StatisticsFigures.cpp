/*
 * Totals the volumes and files of a catalog and turns finished figures into labelled text rows.
 * ComputeCatalogStatistics chooses by catalog.longNames between plain sums over the volumes and
 * AddRealVolumeFigures, which charges a folder volume with its own files and counts the file
 * system beneath it once. Residency is worked out last, from whichever sums were made. The row
 * builders only format the figures they are given, and StatisticsLine joins one row into a line.
 */
#include "catalog/StatisticsFigures.h"

#include "catalog/RecordNames.h"

#include "catalog/Catalog.h"

#include <cstdio>
#include <map>
#include <set>

namespace shelfmap {

// The label of DISKSTATS' used space, for a row that names another.
constexpr int kUsedSpaceLabelField = 115;

std::string NumberText(int64_t value) {
    return std::to_string(value);
}

std::string PercentageText(double percent) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", percent);
    return text;
}

// The largest int64_t gives 13 digits before the point, so 64 characters hold every value.
std::string MegabytesText(int64_t bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%6.2fMb", static_cast<double>(bytes) / 1000000.0);
    return text;
}

bool CountsAsFile(const Catalog& catalog, const FileRecord& record) {
    return catalog.longNames ? record.kind != FileKind::Directory : record.kind == FileKind::File;
}

// A record with a parentId but no parent pointer is not taken for a member and counts. An archive
// inside an archive is a member itself and does not.
bool TakesDiskSpace(const FileRecord& record) {
    const bool member =
        record.parentId != 0 && record.parent != nullptr && IsArchiveKind(record.parent->kind);
    return record.kind != FileKind::Directory && !member;
}

namespace {

// A file system as the catalog knows it: where it was mounted and its size.
struct FileSystemKey {
    std::string mountPoint;
    int64_t diskSize = 0;
    // Size is part of the order, so two disks mounted in turn at one place, of 500 and 1000 bytes,
    // stay two file systems.
    bool operator<(const FileSystemKey& other) const {
        return mountPoint != other.mountPoint ? mountPoint < other.mountPoint : diskSize < other.diskSize;
    }
};

// Totals with real figures: folders of a larger file system count their files, and each such file
// system once.
void AddRealVolumeFigures(const Catalog& catalog, CatalogStatistics& figures) {
    // Only folder volumes get an entry, and it starts at 0: the file pass below uses its presence
    // as the test, and a folder without files adds nothing.
    std::map<uint16_t, int64_t> folderBytes;
    for (const VolumeRecord& volume : catalog.Volumes())
        if (catalog.Extensions().Source(volume).IsFolder()) folderBytes[volume.number] = 0;
    for (const FileRecord& file : catalog.Files()) {
        if (CountsAsFile(catalog, file)) ++figures.files;
        if (!TakesDiskSpace(file)) continue;
        if (const auto it = folderBytes.find(file.volume); it != folderBytes.end())
            it->second += RecordSize(catalog, file);
    }
    struct Shared {
        int64_t freeSpace = 0;
        uint32_t catalogued = 0;
    };
    // Folder systems are held back until all volumes are seen, because the volume that is the
    // whole file system may come after its folders.
    std::map<FileSystemKey, Shared> sharedSystems;
    std::set<FileSystemKey> wholeSystems;
    for (const VolumeRecord& volume : catalog.Volumes()) {
        ++figures.volumes;
        const VolumeSource source = catalog.Extensions().Source(volume);
        const int64_t total = VolumeDiskSize(catalog, volume);
        const int64_t free = VolumeFreeSpace(catalog, volume);
        if (!source.IsFolder()) {
            figures.totalSpace += total;
            figures.freeSpace += free;
            figures.usedSpace += total - free;
            // A volume of unknown source still adds to the sums above, but cannot stand for the
            // file system of a folder.
            if (source.Known()) wholeSystems.insert({source.path, total});
            continue;
        }
        figures.usedSpace += folderBytes[volume.number];
        // The first folder of a system makes the entry; a later one replaces it unless its stamp
        // is older. Stamps 5, 9, 7 leave the free space read at 9, and of equal stamps the last in
        // catalog order wins.
        const auto [it, added] =
            sharedSystems.try_emplace({source.fileSystem, total}, Shared{free, volume.catalogued});
        // The free space as the file system had it last.
        if (!added && volume.catalogued >= it->second.catalogued)
            it->second = Shared{free, volume.catalogued};
    }
    // Two folders of 100 and 200 bytes on a system of 1000 with 300 free give total 1000, free 300
    // and used 300, a residency of 30%.
    for (const auto& [key, shared] : sharedSystems) {
        if (wholeSystems.count(key) != 0) continue;
        figures.totalSpace += key.diskSize;
        figures.freeSpace += shared.freeSpace;
    }
}

} // namespace

CatalogStatistics ComputeCatalogStatistics(const Catalog& catalog) {
    CatalogStatistics figures;
    if (catalog.longNames) {
        AddRealVolumeFigures(catalog, figures);
    } else {
        for (const VolumeRecord& volume : catalog.Volumes()) {
            ++figures.volumes;
            figures.totalSpace += VolumeDiskSize(catalog, volume);
            figures.freeSpace += VolumeFreeSpace(catalog, volume);
        }
        if (figures.volumes == 0) return figures;
        figures.usedSpace = figures.totalSpace - figures.freeSpace;
        for (const FileRecord& file : catalog.Files())
            if (CountsAsFile(catalog, file)) ++figures.files;
    }
    // With long names the file pass has already run, so any files counted in a catalog without
    // volumes are dropped here.
    if (figures.volumes == 0) return CatalogStatistics{};
    // A total of 0 leaves residency at 0 instead of dividing by it.
    if (figures.totalSpace != 0)
        figures.residency =
            static_cast<double>(figures.usedSpace) / static_cast<double>(figures.totalSpace) * 100.0;
    return figures;
}

std::vector<StatisticsRow> CatalogStatisticsRows(const CatalogStatistics& f) {
    return {
        {"Volumes in Catalog", 101, NumberText(f.volumes), 0, ""},
        {"Total Disk Space", 102, NumberText(f.totalSpace), 107, MegabytesText(f.totalSpace)},
        {"Total Used Space", 103, NumberText(f.usedSpace), 108, MegabytesText(f.usedSpace)},
        {"Total Free Space", 104, NumberText(f.freeSpace), 109, MegabytesText(f.freeSpace)},
        {"Total Files", 105, NumberText(f.files), 0, ""},
        {"Residency", 106, PercentageText(f.residency), 0, ""},
    };
}

// Field ids belong to one dialog: 107 is the smallest file here but megabytes in the catalog rows.
// Both forms of the used space row fill field 103; only the files form also names a label field.
std::vector<StatisticsRow> DiskStatisticsRows(const DiskStatistics& f) {
    return {
        {"Volume Number", 112, NumberText(f.volumeNumber), 0, ""},
        {"Volume_Label", 110, f.label, 0, ""},
        {"Cataloged On", 111, f.catalogued, 0, ""},
        {"Total Disk Space", 102, NumberText(f.totalSpace), 0, ""},
        f.usedIsFiles
            ? StatisticsRow{"Used Space (Files)", 103, NumberText(f.usedSpace), 0, "", kUsedSpaceLabelField}
            : StatisticsRow{"Total Used Space", 103, NumberText(f.usedSpace), 0, ""},
        {"Total Free Space", 104, NumberText(f.freeSpace), 0, ""},
        {"Total Files", 105, NumberText(f.files), 0, ""},
        {"Smallest File Size", 107, NumberText(f.smallest), 0, ""},
        {"Largest File Size", 108, NumberText(f.largest), 0, ""},
        {"Average File Size", 109, NumberText(f.average), 0, ""},
        {"Residency", 106, PercentageText(f.residency), 0, ""},
    };
}

std::vector<StatisticsRow> SearchStatisticsRows(const SearchStatistics& f,
                                                const std::string& searchArgument) {
    return {
        {"Search Argument", 106, searchArgument, 0, ""},
        {"Total Files", 101, NumberText(f.filesFound), 0, ""},
        {"Smallest File Size", 102, NumberText(f.smallest), 0, ""},
        {"Largest File Size", 103, NumberText(f.largest), 0, ""},
        {"Average File Size", 104, NumberText(f.average), 0, ""},
        {"Total Size", 105, NumberText(f.total), 0, ""},
    };
}

// The second field's id decides, not its text. The padding of MegabytesText stays, so 1457664
// reads "Total Disk Space: 1457664   1.46Mb".
std::string StatisticsLine(const StatisticsRow& row) {
    std::string line = row.label + ": " + row.text;
    if (row.secondFieldId != 0) line += " " + row.secondText;
    return line;
}

} // namespace shelfmap
