#include "views/CatalogListing.h"

#include "catalog/Catalog.h"
#include "common/TimeText.h"
#include "common/ListingLine.h"
#include "common/Texts.h"

namespace shelfmap {
namespace {

constexpr int kEndOfReportText = 240;
constexpr size_t kTitleMax = 59;

} // namespace

std::string CatalogListingTitleLine(const std::string& windowTitle) {
    return LoadText(kCatalogListingTitle) + " :- " + windowTitle.substr(0, kTitleMax);
}

std::string CatalogListingHeading(DisplayStyle style) {
    std::string line;
    AppendFormatted(line, "%6s", std::string("Volnum"));
    AppendBlanks(line, 2);
    AppendFormatted(line, "%-13s", std::string("Volume Name"));
    if (style == DisplayStyle::DiskData) {
        AppendFormatted(line, "%12s", std::string("Disk Size"));
        AppendFormatted(line, "%12s", std::string("Disk Free"));
        AppendBlanks(line, 2);
        AppendFormatted(line, "%-13s", std::string("Cataloged"));
        AppendFormatted(line, "%-5s", std::string("Drive"));
    }
    return line;
}

std::string CatalogListingRow(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style, int dateOrder) {
    std::string line;
    AppendFormatted(line, "%-6s", catalog.VolumeNumberText(volume.number));
    AppendBlanks(line, 2);
    AppendFormatted(line, "%-13s", ShownText(FieldText(volume.label)));
    if (style == DisplayStyle::DiskData) {
        AppendFormatted(line, "%12lu", static_cast<uint32_t>(volume.diskSize));
        AppendFormatted(line, "%12lu", static_cast<uint32_t>(volume.freeSpace));
        AppendBlanks(line, 2);
        AppendFormatted(line, "%-13s", DateText(volume.catalogued, dateOrder));
        AppendFormatted(line, "%-5s", FieldText(volume.drive));
    } else if (volume.comment != nullptr) {
        line += "  =  ";
        AppendFormatted(line, "%-32s", ShownText(FieldText(volume.comment->text)));
    }
    return line;
}

std::string CatalogListingEnd() { return LoadText(kEndOfReportText); }

} // namespace shelfmap
