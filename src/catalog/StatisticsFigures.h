#pragma once
// The figures of the three statistics dialogs (Catalog, Disk and Search Statistics) and their
// text forms. The windows fill the records; the dialogs, and the command-line tool, show them
// through the rows below, one row per label, with the field ids of the dialog templates.
//
// Sums of sizes are kept in 64 bits: a catalog of a few large volumes passes 2 GiB, and a 32-bit
// sum would wrap to a negative total.

#include <cstdint>
#include <string>
#include <vector>

namespace shelfmap {

class Catalog;
struct FileRecord;

struct CatalogStatistics {
    int64_t volumes = 0;
    int64_t totalSpace = 0;
    int64_t usedSpace = 0;
    int64_t freeSpace = 0;
    int64_t files = 0;
    double residency = 0; // percent
};

struct DiskStatistics {
    int64_t volumeNumber = 0;
    int64_t totalSpace = 0;
    int64_t usedSpace = 0;
    int64_t freeSpace = 0;
    int64_t files = 0;
    double residency = 0; // percent
    int64_t smallest = 0;
    int64_t largest = 0;
    int64_t average = 0;
    std::string label;
    std::string catalogued; // DateText of the volume's catalogued stamp
    // The volume is a folder of a larger file system: its used space is the bytes of its files,
    // not the file system's, and the row says so.
    bool usedIsFiles = false;
};

struct SearchStatistics {
    int64_t filesFound = 0;
    int64_t smallest = 0;
    int64_t largest = 0;
    int64_t average = 0;
    int64_t total = 0;
};

// Text forms: a number is plain decimal with a minus sign when negative; a percentage is rounded
// to two decimals and followed by "%" (5.5 gives 5.50%); megabytes are the value divided by
// 1 000 000, rounded to two decimals, right-aligned in 6 and followed by "Mb" (1457664 gives
// "  1.46Mb", 1234567890 gives "1234.57Mb").
std::string NumberText(int64_t value);
std::string PercentageText(double percent);
std::string MegabytesText(int64_t bytes);

// With long names the statistics count files as a Linux user sees them: every record that is not
// a directory, archives included (their members count too).
bool CountsAsFile(const Catalog& catalog, const FileRecord& record);
// A file of the volume's own folders that takes room on the disk: a file or an archive, not a
// member of an archive (its bytes are inside the archive's).
bool TakesDiskSpace(const FileRecord& record);

// Catalog Statistics: volumes, the sums of their disk and free space, used = total - free, the
// records that CountsAsFile in the whole catalog (with long names off those of kind File:
// archives whose members were recorded do not count, their members do) and residency = used /
// total * 100 (0 when the total is 0).
// With long names on, a volume read from a folder of a larger file system (VolumeSource) uses
// the bytes of its files that TakesDiskSpace, and the file system holding such folders counts
// once in the total and free space (from the volume catalogued last), however many folders of
// it are volumes, and not at all when a volume of the catalog is that whole file system. Used is
// then the sum of the volumes' used spaces, no longer total - free.
CatalogStatistics ComputeCatalogStatistics(const Catalog& catalog);

// One labelled line of a statistics dialog: its label, the field that shows the figure and, for
// the sizes of the Catalog Statistics, a second field with the figure in megabytes.
struct StatisticsRow {
    std::string label;
    int fieldId = 0;
    std::string text;
    int secondFieldId = 0; // 0 when the row has no second field
    std::string secondText;
    int labelFieldId = 0; // the field of a label that differs from the template's; 0 for none
};

std::vector<StatisticsRow> CatalogStatisticsRows(const CatalogStatistics& figures); // CATSTATS
std::vector<StatisticsRow> DiskStatisticsRows(const DiskStatistics& figures);       // DISKSTATS
std::vector<StatisticsRow> SearchStatisticsRows(const SearchStatistics& figures,    // SRCHSTATS
                                                const std::string& searchArgument);

// "label: text", or "label: text secondText" for a row with a second field.
std::string StatisticsLine(const StatisticsRow& row);

} // namespace shelfmap
