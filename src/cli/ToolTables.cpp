#include "cli/ToolTables.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "catalog/RowOrder.h"
#include "catalog/StatisticsFigures.h"
#include "common/TimeText.h"

#include <charconv>
#include <string>
#include <unordered_map>

namespace shelfmap {
namespace {

std::string NameText(const Catalog& catalog, const FileRecord& record) {
    return std::string(RecordName(catalog, record));
}

bool InArchive(const FileRecord& record) {
    return record.parentId != 0 && record.parent != nullptr && IsArchiveKind(record.parent->kind);
}

// The percentage the statistics show: rounded to two decimals, as PercentageText writes it.
double ShownPercentage(double percent) {
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2);
    double value = percent;
    std::from_chars(digits, written.ptr, value);
    return value;
}

// The number as the listing shows it, without the blanks that align it.
std::string ShownNumber(const Catalog& catalog, uint16_t number) {
    std::string text = catalog.VolumeNumberText(number);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

} // namespace

const char* FileKindName(const FileRecord& record) {
    switch (record.kind) {
    case FileKind::Directory:
        return "directory";
    case FileKind::File:
        break;
    case FileKind::ZipArchive:
        return "zip";
    case FileKind::ArjArchive:
        return "arj";
    case FileKind::LzhArchive:
        return "lzh";
    case FileKind::ArcArchive:
        return "arc";
    case FileKind::PakArchive:
        return "pak";
    }
    return "file";
}

ToolTable VolumesTable(const Catalog& catalog, const std::vector<const VolumeRecord*>& rows) {
    ToolTable table;
    table.fields = {"number", "shown", "label", "diskSize", "freeSpace", "catalogued", "drive", "comment"};
    // Where each volume was read from is a real path, shown with the real names.
    if (catalog.longNames) {
        table.fields.push_back("source");
        table.fields.push_back("sourceKind");
    }
    for (const VolumeRecord* volume : rows) {
        table.rows.push_back({
            ToolValue::OfInteger(catalog.SplitVolumeNumber(volume->number).number),
            ToolValue::OfText(ShownNumber(catalog, volume->number)),
            ToolValue::OfText(VolumeLabel(catalog, *volume)),
            ToolValue::OfInteger(VolumeDiskSize(catalog, *volume)),
            ToolValue::OfInteger(VolumeFreeSpace(catalog, *volume)),
            ToolValue::OfText(IsoDateTimeText(volume->catalogued)),
            ToolValue::OfText(FieldText(volume->drive)),
            volume->comment != nullptr ? ToolValue::OfText(VolumeComment(catalog, *volume))
                                       : ToolValue::OfNull(),
        });
        if (!catalog.longNames) continue;
        const VolumeSource source = catalog.Extensions().Source(*volume);
        table.rows.back().push_back(source.Known() ? ToolValue::OfText(source.path) : ToolValue::OfNull());
        table.rows.back().push_back(source.Known()
                                        ? ToolValue::OfText(source.IsFolder() ? "folder" : "filesystem")
                                        : ToolValue::OfNull());
    }
    return table;
}

namespace {

// The fields a file has in both the files and the search table, behind its name (and volume):
// size, date, directory, kind and inArchive.
void AppendFileFields(std::vector<ToolValue>& row, const Catalog& catalog, const FileRecord& record) {
    row.push_back(ToolValue::OfInteger(RecordSize(catalog, record)));
    row.push_back(ToolValue::OfText(IsoDateTimeText(record.stamp)));
    row.push_back(ToolValue::OfText(RecordRelativeDirectory(catalog, record)));
    row.push_back(ToolValue::OfText(FileKindName(record)));
    row.push_back(ToolValue::OfBoolean(InArchive(record)));
}

} // namespace

ToolTable FilesTable(const Catalog& catalog, const std::vector<const FileRecord*>& rows) {
    ToolTable table;
    table.fields = {"name", "size", "date", "directory", "kind", "inArchive"};
    table.rows.reserve(rows.size());
    for (const FileRecord* record : rows) {
        table.rows.push_back({ToolValue::OfText(NameText(catalog, *record))});
        AppendFileFields(table.rows.back(), catalog, *record);
    }
    return table;
}

ToolTable SearchTable(const Catalog& catalog, const std::vector<const FileRecord*>& rows) {
    ToolTable table;
    table.fields = {"name", "volume", "label", "size", "date", "directory", "kind", "inArchive"};
    table.rows.reserve(rows.size());
    std::unordered_map<uint16_t, std::string> labels;
    for (const VolumeRecord& volume : catalog.Volumes())
        labels.emplace(volume.number, VolumeLabel(catalog, volume));
    for (const FileRecord* record : rows) {
        const auto label = labels.find(record->volume);
        table.rows.push_back({
            ToolValue::OfText(NameText(catalog, *record)),
            ToolValue::OfInteger(catalog.SplitVolumeNumber(record->volume).number),
            ToolValue::OfText(label != labels.end() ? label->second : std::string()),
        });
        AppendFileFields(table.rows.back(), catalog, *record);
    }
    return table;
}

ToolTable StatisticsTable(const CatalogStatistics& figures) {
    ToolTable table;
    table.fields = {"volumes", "totalSpace", "usedSpace", "freeSpace", "files", "residency"};
    table.rows.push_back({
        ToolValue::OfInteger(figures.volumes),
        ToolValue::OfInteger(figures.totalSpace),
        ToolValue::OfInteger(figures.usedSpace),
        ToolValue::OfInteger(figures.freeSpace),
        ToolValue::OfInteger(figures.files),
        ToolValue::OfReal(ShownPercentage(figures.residency)),
    });
    return table;
}

} // namespace shelfmap
