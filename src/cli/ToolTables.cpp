/*
 * Turns catalog records and statistics figures into rows of typed values, kept in the order the
 * caller hands them over. The volume and statistics tables are built directly, while the files and
 * search tables both go through FileTableRows, which writes one record at a time into a row it is
 * given and shares its label map and directory cache between rows. Nothing but position ties a
 * value to its field name, so a column added to a field list must be added at the same place where
 * the row is written.
 */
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

// A parent alone is not enough: a file in a plain directory has one too, but of kind Directory,
// and gives false. Only a parent of an archive kind makes the record a member.
bool InArchive(const FileRecord& record) {
    return record.parentId != 0 && record.parent != nullptr && IsArchiveKind(record.parent->kind);
}

// The percentage the statistics show: rounded to two decimals, as PercentageText writes it.
double ShownPercentage(double percent) {
    // Rounding goes through text so that it matches the decimals written: 66.6667 becomes "66.67"
    // and is read back as 66.67. value starts as the unrounded percentage because from_chars
    // leaves it alone when it cannot parse.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2);
    double value = percent;
    std::from_chars(digits, written.ptr, value);
    return value;
}

// The number as the listing shows it, without the blanks that align it.
std::string ShownNumber(const Catalog& catalog, uint16_t number) {
    std::string text = catalog.VolumeNumberText(number);
    // "  3" becomes "3". For a text of blanks only the search gives npos, and erase then empties
    // the text.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

} // namespace

const char* FileKindName(const FileRecord& record) {
    switch (record.kind) {
    case FileKind::Directory:
        return "directory";
    // A plain file leaves the switch for the return below it, which also answers for a kind value
    // outside the cases.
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
        // These two names go with the two values pushed at the end of each row under the same
        // longNames test: eight columns without long names, ten with them.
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
        // An unknown source still pushes two nulls, so that the row stays as long as the field
        // list.
        table.rows.back().push_back(source.Known() ? ToolValue::OfText(source.path) : ToolValue::OfNull());
        table.rows.back().push_back(source.Known()
                                        ? ToolValue::OfText(source.IsFolder() ? "folder" : "filesystem")
                                        : ToolValue::OfNull());
    }
    return table;
}

namespace {

// Changes the type only and leaves the string in place, so the caller can assign into it and reuse
// the memory it already has.
ToolValue& TextValue(ToolValue& value) {
    value.type = ToolValue::Type::Text;
    return value;
}

ToolTable FileTable(const Catalog& catalog, const std::vector<const FileRecord*>& rows, bool withVolume) {
    FileTableRows made(catalog, withVolume);
    ToolTable table;
    table.fields = made.Fields();
    // The rows start empty; Fill gives each its length.
    table.rows.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        made.Fill(*rows[i], table.rows[i]);
    return table;
}

} // namespace

FileTableRows::FileTableRows(const Catalog& catalog, bool withVolume)
    : catalog_(catalog), withVolume_(withVolume) {
    // Labels are made once per volume here rather than once per record in Fill. Without the volume
    // columns the map stays empty and is never read.
    if (withVolume_) {
        fields_ = {"name", "volume", "label", "size", "date", "directory", "kind", "inArchive"};
        for (const VolumeRecord& volume : catalog.Volumes())
            labels_.emplace(volume.number, VolumeLabel(catalog, volume));
    } else {
        fields_ = {"name", "size", "date", "directory", "kind", "inArchive"};
    }
}

// The row may still hold the previous record, so each column sets both its type and the member
// that type uses. Members of other types may keep old contents, which do not count because readers
// go by the type.
void FileTableRows::Fill(const FileRecord& record, std::vector<ToolValue>& row) {
    row.resize(fields_.size());
    size_t at = 0;
    TextValue(row[at++]).text.assign(RecordName(catalog_, record));
    if (withVolume_) {
        row[at++] = ToolValue::OfInteger(catalog_.SplitVolumeNumber(record.volume).number);
        // The lookup takes the record's full number, not the split one written just before, which
        // volumes from different catalogs of a merged view can share. A number without a volume
        // gives an empty label.
        const auto label = labels_.find(record.volume);
        TextValue(row[at++]).text.assign(label != labels_.end() ? label->second : std::string());
    }
    row[at].type = ToolValue::Type::Integer;
    row[at++].integer = RecordSize(catalog_, record);
    char date[kIsoDateTimeTextSize];
    // The returned length bounds the copy out of the stack buffer, so no temporary string is made
    // for each row.
    TextValue(row[at++]).text.assign(date, WriteIsoDateTimeText(date, record.stamp));
    std::string& directory = TextValue(row[at++]).text;
    std::string_view made;
    if (record.parentId == 0 || record.parent == nullptr) // at the root: an empty path
        directory.clear();
    else if (directories_.Find(record.parent, made))
        directory.assign(made);
    else
        directory.assign(directories_.Add(record.parent, RecordRelativeDirectory(catalog_, record)));
    TextValue(row[at++]).text.assign(FileKindName(record));
    row[at].type = ToolValue::Type::Boolean;
    row[at++].boolean = InArchive(record);
}

ToolTable FilesTable(const Catalog& catalog, const std::vector<const FileRecord*>& rows) {
    return FileTable(catalog, rows, false);
}

ToolTable SearchTable(const Catalog& catalog, const std::vector<const FileRecord*>& rows) {
    return FileTable(catalog, rows, true);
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
