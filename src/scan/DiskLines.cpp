/*
 * Turns one volume's part of the catalog into rows, sort orders, copied text lines and summary
 * figures. DiskRecords collects record pointers in catalog order, SortDiskRows reorders those
 * pointers, and DiskCopyLine words a single record. ComputeDiskStatistics reads the catalog itself
 * and needs no rows. The rows point into the catalog, so they can be used only while its records
 * exist.
 */
#include "scan/DiskLines.h"

#include "catalog/Catalog.h"
#include "common/ListingLine.h"
#include "common/TimeText.h"
#include "search/RecordFields.h"

#include <algorithm>
#include <cstdio>

namespace shelfmap {
// Size and extension fall through to the name tie-break at the end. Date and directory return at
// once, so equal rows there give 0 and keep their earlier order under the stable sort.
int CompareDiskRows(const FileRecord& a, const FileRecord& b, DiskSortOrder order) {
    int result = 0;
    switch (order) {
    case DiskSortOrder::ByName:
        return Sign(NameView(a).compare(NameView(b)));
    case DiskSortOrder::BySize:
        result = ThreeWay(a.size, b.size);
        break;
    case DiskSortOrder::ByDate:
        // Compared as signed numbers: a stamp with its top bit set, such as 0x80000000, sorts
        // before 0.
        return ThreeWay(static_cast<int32_t>(a.stamp), static_cast<int32_t>(b.stamp));
    case DiskSortOrder::ByExtension:
        result = Sign(ExtensionView(a).compare(ExtensionView(b)));
        break;
    case DiskSortOrder::ByDirectory:
        return Sign(DirectoryPath(a).compare(DirectoryPath(b)));
    }
    return result != 0 ? result : NameTieBreak(a, b);
}

std::vector<const FileRecord*> DiskRecords(const Catalog& catalog, uint16_t volume) {
    std::vector<const FileRecord*> rows;
    for (const FileRecord& record : catalog.Files())
        if (record.volume == volume && record.kind != FileKind::Directory) rows.push_back(&record);
    return rows;
}

void SortDiskRows(std::vector<const FileRecord*>& rows, DiskSortOrder order) {
    if (order == DiskSortOrder::ByName) {
        SortRowsByName(rows);
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [order](const FileRecord* a, const FileRecord* b) {
        return CompareDiskRows(*a, *b, order) < 0;
    });
}

std::string DiskCopyLine(const FileRecord& record, int dateOrder) {
    char size[16];
    std::snprintf(size, sizeof size, "%8d", static_cast<int>(record.size));
    std::string line = ShownText(NameView(record));
    // A name longer than 12 is not cut; it pushes the later columns to the right.
    if (line.size() < 12) line.append(12 - line.size(), ' ');
    line += ' ';
    line += size;
    line += ' ';
    line += DateText(record.stamp, dateOrder);
    line += ' ';
    line += TimeText(record.stamp);
    line += ' ';
    line += ShownText(DirectoryPath(record));
    return line;
}

DiskStatistics ComputeDiskStatistics(const Catalog& catalog, uint16_t volume, int dateOrder) {
    DiskStatistics figures;
    figures.volumeNumber = volume;
    for (const VolumeRecord& v : catalog.Volumes()) {
        if (v.number != volume) continue;
        figures.totalSpace = v.diskSize;
        figures.freeSpace = v.freeSpace;
        figures.label = FieldText(v.label);
        figures.catalogued = DateText(v.catalogued, dateOrder);
        break;
    }
    figures.usedSpace = figures.totalSpace - figures.freeSpace;
    for (const FileRecord& record : catalog.Files()) {
        if (record.volume != volume || record.kind != FileKind::File) continue;
        // files is still 0 for the first file, which therefore sets both extremes.
        if (figures.files == 0 || record.size < figures.smallest) figures.smallest = record.size;
        if (figures.files == 0 || record.size > figures.largest) figures.largest = record.size;
        ++figures.files;
    }
    if (figures.files != 0) {
        // Shares out the used space, not the sum of the file sizes: 1000 used by 3 files gives
        // 333, and on a disk of 4000 a residency of 25.0.
        figures.average = figures.usedSpace / figures.files;
        if (figures.totalSpace != 0)
            figures.residency =
                static_cast<double>(figures.usedSpace) / static_cast<double>(figures.totalSpace) * 100.0;
    }
    return figures;
}

} // namespace shelfmap
