/*
 * Picks, sorts and writes the file records of one volume, and computes its statistics. Collecting
 * walks all the catalog's files and yields pointers into them, which SortDiskRows then reorders
 * and the line writers turn into text. The statistics do not use those rows: they walk the catalog
 * again with a test of their own, so their file count can differ from the number of rows listed.
 */
#include "views/DiskLines.h"

#include "catalog/Catalog.h"
#include "catalog/RowOrder.h"
#include "common/ListingLine.h"
#include "common/TimeText.h"

#include "common/Texts.h"

#include <algorithm>
#include <cstdint>

namespace shelfmap {
namespace {

constexpr size_t kListingTitleMax = 59;

} // namespace

// Name, date and directory return at once, so ties there stay 0 and the stable sort keeps the
// rows' earlier order. Size and extension go on to the name when their own fields are equal.
int CompareDiskRows(const Catalog& catalog, const FileRecord& a, const FileRecord& b, DiskSortOrder order) {
    int result = 0;
    switch (order) {
    case DiskSortOrder::ByName:
        return CompareShownNames(catalog, RecordName(catalog, a), RecordName(catalog, b));
    case DiskSortOrder::BySize:
        result = ThreeWay(RecordSize(catalog, a), RecordSize(catalog, b));
        break;
    case DiskSortOrder::ByDate:
        // The stamps compare as signed 32-bit numbers, so one with its top bit set comes before 0.
        return ThreeWay(static_cast<int32_t>(a.stamp), static_cast<int32_t>(b.stamp));
    case DiskSortOrder::ByExtension:
        result = CompareShownExtensions(catalog, RecordExtension(catalog, a), RecordExtension(catalog, b));
        break;
    case DiskSortOrder::ByDirectory:
        return Sign(RecordDirectoryPath(catalog, a).compare(RecordDirectoryPath(catalog, b)));
    }
    return result != 0 ? result : NameTieBreak(catalog, a, b);
}

std::vector<const FileRecord*> DiskRecords(const Catalog& catalog, uint16_t volume) {
    std::vector<const FileRecord*> rows;
    // SIZE_MAX stands for no limit, as a count of records cannot reach it.
    CollectDiskRecords(catalog, volume, SIZE_MAX, rows);
    return rows;
}

size_t CollectDiskRecords(const Catalog& catalog, uint16_t volume, size_t limit,
                          std::vector<const FileRecord*>& rows) {
    size_t taken = 0;
    for (const FileRecord& record : catalog.Files()) {
        if (record.volume != volume || record.kind == FileKind::Directory) continue;
        // Counting goes on after the limit is reached, so the caller can tell that rows were left
        // out: with a limit of 2 and five matching records, two are appended and 5 is answered.
        // Rows already in the vector stay.
        if (taken < limit) rows.push_back(&record);
        ++taken;
    }
    return taken;
}

std::string DiskListingTitleLine(const std::string& windowTitle) {
    return LoadText(TextId::DiskListingTitle) + ShownText(windowTitle.substr(0, kListingTitleMax));
}

std::string DiskListingHeading() {
    std::string line;
    AppendFormatted(line, "%-13s", LoadText(TextId::FileNameHeading));
    AppendFormatted(line, "%8s", LoadText(TextId::FileSizeHeading));
    AppendBlanks(line, 1);
    AppendFormatted(line, "%-11s", LoadText(TextId::DateHeading));
    AppendFormatted(line, "%-9s", LoadText(TextId::TimeHeading));
    AppendFormatted(line, "%-6s", LoadText(TextId::DriveHeading));
    AppendFormatted(line, "%-9s", LoadText(TextId::DirectoryHeading));
    return line;
}

std::string DiskListingRow(const Catalog& catalog, const FileRecord& record, const std::string& drive,
                           int dateOrder) {
    std::string line;
    // A DOS name fits its column; a real name may not, and is written whole. The size field goes
    // out unsigned, as it always has.
    AppendColumnText(line, ShownText(RecordName(catalog, record)), 13);
    // Both sides of the conditional must be int64_t. Widening the stored field through uint32_t
    // first keeps a set top bit from turning into a minus sign.
    AppendNumber(
        line, catalog.longNames ? RecordSize(catalog, record) : int64_t{static_cast<uint32_t>(record.size)},
        8);
    AppendBlanks(line, 1);
    AppendFormatted(line, "%-11s", DateText(record.stamp, dateOrder));
    AppendFormatted(line, "%-9s", TimeText(record.stamp));
    AppendFormatted(line, "%-2s", drive);
    line += ShownText(RecordDirectoryPath(catalog, record));
    return line;
}

std::string ListingEndLine() {
    return LoadText(TextId::EndOfReport);
}

void SortDiskRows(const Catalog& catalog, std::vector<const FileRecord*>& rows, DiskSortOrder order) {
    // Sorting by name does not pass through CompareDiskRows, so a change to the name order there
    // must be matched in SortRowsByName, or comparing and sorting would disagree.
    if (order == DiskSortOrder::ByName) {
        SortRowsByName(catalog, rows);
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&catalog, order](const FileRecord* a, const FileRecord* b) {
        return CompareDiskRows(catalog, *a, *b, order) < 0;
    });
}

DiskCopyLines::DiskCopyLines(const Catalog& catalog, int dateOrder, const FileColumns& columns)
    : line_(catalog, dateOrder, columns) {}

// Both calls append to the same buffer, so the name has to go first. Whatever out already holds
// stays in front.
void DiskCopyLines::Append(std::string& out, const FileRecord& record) {
    line_.AppendName(out, record);
    line_.AppendSizeToDirectory(out, record);
}

std::string DiskCopyLine(const Catalog& catalog, const FileRecord& record, int dateOrder,
                         const FileColumns& columns) {
    std::string line;
    // The writer lives for this one row, so no directory path is reused between calls; for many
    // rows keep one DiskCopyLines instead.
    DiskCopyLines(catalog, dateOrder, columns).Append(line, record);
    return line;
}

// Takes the volume's sizes first, then its files, then the figures that need both. Without a
// volume of that number the sizes stay at their defaults, but records bearing the number would
// still be counted.
DiskStatistics ComputeDiskStatistics(const Catalog& catalog, uint16_t volume, int dateOrder) {
    DiskStatistics figures;
    figures.volumeNumber = volume;
    bool folder = false;
    for (const VolumeRecord& v : catalog.Volumes()) {
        if (v.number != volume) continue;
        figures.totalSpace = VolumeDiskSize(catalog, v);
        figures.freeSpace = VolumeFreeSpace(catalog, v);
        figures.label = VolumeLabel(catalog, v);
        figures.catalogued = DateText(v.catalogued, dateOrder);
        // Stays false with long names off, so a folder's special used space never enters the DOS
        // figures.
        folder = catalog.longNames && catalog.Extensions().Source(v).IsFolder();
        break;
    }
    figures.usedSpace = figures.totalSpace - figures.freeSpace;
    int64_t bytes = 0;     // of the files counted
    int64_t diskBytes = 0; // of those that take room on the disk
    for (const FileRecord& record : catalog.Files()) {
        if (record.volume != volume || !CountsAsFile(catalog, record)) continue;
        const int64_t size = RecordSize(catalog, record);
        // The first counted file sets both bounds; otherwise a starting smallest of 0 would stay
        // below any real size. Sizes 300 then 100 give 300 and 300, then 100 and 300. The count
        // must therefore rise after these two tests.
        if (figures.files == 0 || size < figures.smallest) figures.smallest = size;
        if (figures.files == 0 || size > figures.largest) figures.largest = size;
        ++figures.files;
        bytes += size;
        if (TakesDiskSpace(record)) diskBytes += size;
    }
    // A folder's used space is what its own files take, not what fills the file system around it.
    if (folder) {
        // Replaces the total minus free figure set above, and must happen before the average and
        // residency, since residency reads it.
        figures.usedSpace = diskBytes;
        figures.usedIsFiles = true;
    }
    // Guards the division, and also leaves residency at its default when no file was counted, even
    // if the disk has used space.
    if (figures.files != 0) {
        // With long names the average of the sizes counted; the DOS figure is the used space
        // spread over the files.
        figures.average = (catalog.longNames ? bytes : figures.usedSpace) / figures.files;
        // With a total of 1000, 400 free and 4 files, used is 600: the DOS average is 150 and
        // residency 60.0. The casts matter, as whole-number division would give 0 here.
        if (figures.totalSpace != 0)
            figures.residency =
                static_cast<double>(figures.usedSpace) / static_cast<double>(figures.totalSpace) * 100.0;
    }
    return figures;
}

} // namespace shelfmap
