#include "catalog/StatisticsFigures.h"

#include "catalog/RecordNames.h"

#include "catalog/Catalog.h"

#include <cstdio>

namespace shelfmap {

std::string NumberText(int64_t value) {
    return std::to_string(value);
}

std::string PercentageText(double percent) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", percent);
    return text;
}

std::string MegabytesText(int64_t bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%6.2fMb", static_cast<double>(bytes) / 1000000.0);
    return text;
}

CatalogStatistics ComputeCatalogStatistics(const Catalog& catalog) {
    CatalogStatistics figures;
    for (const VolumeRecord& volume : catalog.Volumes()) {
        ++figures.volumes;
        figures.totalSpace += VolumeDiskSize(catalog, volume);
        figures.freeSpace += VolumeFreeSpace(catalog, volume);
    }
    if (figures.volumes == 0) return figures;
    figures.usedSpace = figures.totalSpace - figures.freeSpace;
    for (const FileRecord& file : catalog.Files())
        if (file.kind == FileKind::File) ++figures.files;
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

std::vector<StatisticsRow> DiskStatisticsRows(const DiskStatistics& f) {
    return {
        {"Volume Number", 112, NumberText(f.volumeNumber), 0, ""},
        {"Volume_Label", 110, f.label, 0, ""},
        {"Cataloged On", 111, f.catalogued, 0, ""},
        {"Total Disk Space", 102, NumberText(f.totalSpace), 0, ""},
        {"Total Used Space", 103, NumberText(f.usedSpace), 0, ""},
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

std::string StatisticsLine(const StatisticsRow& row) {
    std::string line = row.label + ": " + row.text;
    if (row.secondFieldId != 0) line += " " + row.secondText;
    return line;
}

} // namespace shelfmap
