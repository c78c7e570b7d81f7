/*
 * Builds the texts of a catalog listing as plain strings: title, heading, one row per volume and
 * the closing line. Heading and rows share no state and line up only when the caller passes both
 * the same style and widths. Each row takes one of two paths, the stored fields in fixed columns
 * or, with long names, the real label and sizes in columns taken from the widths.
 */
#include "views/CatalogListing.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/ListingLine.h"
#include "common/Texts.h"
#include "common/TimeText.h"

namespace shelfmap {
namespace {

constexpr size_t kTitleMax = 59;

} // namespace

std::string CatalogListingTitleLine(const std::string& windowTitle) {
    // The cut is made before ShownText, so the 59 counts bytes of the title as passed in, not of
    // the text shown. A shorter or empty title passes whole.
    return LoadText(TextId::CatalogListingTitle) + " :- " + ShownText(windowTitle.substr(0, kTitleMax));
}

std::string CatalogListingHeading(DisplayStyle style, const CatalogColumnWidths& widths) {
    std::string line;
    AppendFormatted(line, "%6s", std::string("Volnum"));
    AppendBlanks(line, 2);
    AppendPadded(line, "Volume Name", static_cast<size_t>(widths.label));
    if (style == DisplayStyle::DiskData) {
        // The format is put together at run time because the width varies: 10 digits give "%12s",
        // 13 digits give "%15s". The rows add the same 2.
        const std::string sizeWidth = "%" + std::to_string(widths.sizeDigits + 2) + "s";
        AppendFormatted(line, sizeWidth.c_str(), std::string("Disk Size"));
        AppendFormatted(line, sizeWidth.c_str(), std::string("Disk Free"));
        AppendBlanks(line, 2);
        AppendFormatted(line, "%-13s", std::string("Cataloged"));
        AppendFormatted(line, "%-5s", std::string("Drive"));
    }
    return line;
}

std::string CatalogListingRow(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style,
                              int dateOrder, const CatalogColumnWidths& widths) {
    std::string line;
    AppendFormatted(line, "%-6s", catalog.VolumeNumberText(volume.number));
    AppendBlanks(line, 2);
    // The short path ignores widths and writes 13 columns, which matches the heading because
    // CatalogColumnWidthsFor leaves the defaults alone when long names are off.
    if (!catalog.longNames) {
        AppendFormatted(line, "%-13s", ShownText(FieldText(volume.label)));
    } else {
        // A real label may be longer than the column, or wider than its bytes: padded by columns
        // and written whole.
        AppendColumnText(line, ShownText(VolumeLabel(catalog, volume)), widths.label);
    }
    if (style == DisplayStyle::DiskData && !catalog.longNames) {
        // The cast prints a 32-bit field with its top bit set as a positive number, 0x80000000 as
        // 2147483648.
        AppendFormatted(line, "%12lu", static_cast<uint32_t>(volume.diskSize));
        AppendFormatted(line, "%12lu", static_cast<uint32_t>(volume.freeSpace));
        AppendBlanks(line, 2);
        AppendFormatted(line, "%-13s", DateText(volume.catalogued, dateOrder));
        AppendFormatted(line, "%-5s", FieldText(volume.drive));
    } else if (style == DisplayStyle::DiskData) {
        // The real sizes, as the window shows them, in columns that hold the catalog's largest.
        AppendNumber(line, VolumeDiskSize(catalog, volume), widths.sizeDigits + 2);
        AppendNumber(line, VolumeFreeSpace(catalog, volume), widths.sizeDigits + 2);
        AppendBlanks(line, 2);
        AppendFormatted(line, "%-13s", DateText(volume.catalogued, dateOrder));
        AppendFormatted(line, "%-5s", FieldText(volume.drive));
    } else if (volume.comment != nullptr) {
        // Reached only in the comment style, since the two branches above take DiskData with and
        // without long names.
        line += "  =  ";
        AppendFormatted(line, "%-32s", ShownText(VolumeComment(catalog, volume)));
    }
    return line;
}

std::string CatalogListingEnd() {
    return LoadText(TextId::EndOfReport);
}

} // namespace shelfmap
