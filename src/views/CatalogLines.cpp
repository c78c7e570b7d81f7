/*
 * Orders the volumes of a catalog and writes one as a text line. CatalogRows collects pointers
 * into the catalog's own volume list and sorts them through CompareCatalogRows, so the rows hold
 * good only as long as those records do. CatalogCopyLine builds its line from left to right and
 * needs no sorting first. Nothing is kept between calls.
 */
#include "views/CatalogLines.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/ListingLine.h"
#include "common/TimeText.h"

#include <algorithm>
#include <cstdio>

namespace shelfmap {
namespace {

// Equal numbers answer 1 whichever way round they are asked. The sort tests for below 0, so two
// such volumes count as equal there and keep their catalog order.
int ByNumber(const VolumeRecord& a, const VolumeRecord& b) {
    return a.number < b.number ? -1 : 1;
}

template <typename T> int Signum(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::string Padded(const std::string& s, size_t width) {
    std::string padded;
    AppendPadded(padded, s, width);
    return padded;
}

std::string RightAligned(long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*lld", width, value);
    return text;
}

} // namespace

int CompareCatalogRows(const Catalog& catalog, const VolumeRecord& a, const VolumeRecord& b,
                       CatalogSortOrder order) {
    int result = 0;
    switch (order) {
    case CatalogSortOrder::ByNumber:
        return ByNumber(a, b);
    case CatalogSortOrder::ByFreeSpace:
        result = Signum(VolumeFreeSpace(catalog, a), VolumeFreeSpace(catalog, b));
        break;
    case CatalogSortOrder::ByLabel:
        // compare may answer any negative or positive number; Signum against 0 brings it down to
        // -1, 0 or 1.
        result = Signum(VolumeLabel(catalog, a).compare(VolumeLabel(catalog, b)), 0);
        break;
    case CatalogSortOrder::ByCatalogued:
        // Compared as signed numbers: a stamp with its top bit set, such as 0x80000000, is
        // negative and sorts before 0.
        result = Signum(static_cast<int32_t>(a.catalogued), static_cast<int32_t>(b.catalogued));
        break;
    }
    return result != 0 ? result : ByNumber(a, b);
}

std::vector<const VolumeRecord*> CatalogRows(const Catalog& catalog, CatalogSortOrder order) {
    std::vector<const VolumeRecord*> rows;
    for (const VolumeRecord& volume : catalog.Volumes())
        rows.push_back(&volume);
    std::stable_sort(rows.begin(), rows.end(),
                     [&catalog, order](const VolumeRecord* a, const VolumeRecord* b) {
                         // A strict "less than", as std::stable_sort requires: a volume compared
                         // with itself answers 1, which is not below 0.
                         return CompareCatalogRows(catalog, *a, *b, order) < 0;
                     });
    return rows;
}

std::string CatalogCopyLine(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style,
                            int dateOrder) {
    std::string line = catalog.VolumeNumberText(volume.number);
    line += ' ';
    line += Padded(ShownText(VolumeLabel(catalog, volume)), 12);
    line += ' ';
    if (style == DisplayStyle::DiskData) {
        line += RightAligned(VolumeDiskSize(catalog, volume), 10);
        line += ' ';
        line += RightAligned(VolumeFreeSpace(catalog, volume), 10);
        line += ' ';
        line += DateText(volume.catalogued, dateOrder);
        line += ' ';
        line += FieldText(volume.drive);
        // With real names, where the volume was read from: the drive letter of a folder given to
        // the command line was good for that run only.
        if (const VolumeSource source = catalog.Extensions().Source(volume);
            catalog.longNames && source.Known()) {
            // The path comes last and unpadded, so its length cannot shift the columns before it.
            line += ' ';
            line += ShownText(source.path);
        }
    } else if (volume.comment != nullptr) {
        line += "  =  ";
        line += Padded(ShownText(VolumeComment(catalog, volume)), 32);
    }
    return line;
}

} // namespace shelfmap
