/*
 * Keeps one printer's page layout in the settings file and rebuilds it from there. Saving and
 * loading share the section and its keys, and the Device entry ties the values to their printer.
 * Loading gives a whole layout or none: one missing or unusable value discards the rest.
 */
#include "print/gui/PageSettings.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace shelfmap {
namespace {

constexpr const char* kSection = "Printer";

std::string Number(double value) {
    // 17 significant digits: the value reads back exactly as it was.
    return QString::number(value, 'g', 17).toStdString();
}

std::optional<double> ReadNumber(const std::string& text) {
    bool ok = false;
    const double value = QString::fromStdString(text).trimmed().toDouble(&ok);
    // Written as !(value >= 0) so that NaN is refused along with negative numbers; infinity fails
    // the upper bound.
    if (!ok || !(value >= 0) || value > 1e6) return std::nullopt;
    return value;
}

std::string Read(const char* key) {
    return GetPrivateProfileString(kSection, key, "", SettingsFilePath());
}

} // namespace

std::optional<QPageLayout> LoadPageSettings(const DefaultPrinter& printer) {
    // The stored value has only device and driver. The added comma turns "PDF,PDF" into
    // "PDF,PDF,", a Device line with an empty last field.
    const auto owner = ParseDeviceLine(Read("Device") + ",");
    if (!owner || !SamePrinter(*owner, printer)) return std::nullopt;

    const auto units = ReadNumber(Read("Units"));
    const auto width = ReadNumber(Read("PaperWidth"));
    const auto height = ReadNumber(Read("PaperHeight"));
    const auto orientation = ReadNumber(Read("Orientation"));
    const QStringList margins = QString::fromStdString(Read("Margins")).split(',');
    // An absent key reads as empty text and so has no number. The bound on the units keeps the
    // later cast within the enum.
    if (!units || *units > double(QPageLayout::Cicero) || !width || !height || *width == 0 || *height == 0 ||
        !orientation || *orientation > 1 || margins.size() != 4)
        return std::nullopt;
    double m[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = ReadNumber(margins[i].toStdString());
        if (!value) return std::nullopt;
        m[i] = *value;
    }
    const auto unit = static_cast<QPageLayout::Unit>(int(*units));
    // Both Qt enums number these units alike, so the cast keeps the unit.
    const QPageSize size(QSizeF(*width, *height), static_cast<QPageSize::Unit>(unit));
    QPageLayout layout(size, *orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       unit);
    // Margins that do not leave room for a page are refused rather than stored half-way.
    if (!layout.setMargins(QMarginsF(m[0], m[1], m[2], m[3]))) return std::nullopt;
    return layout;
}

bool SavePageSettings(const DefaultPrinter& printer, const QPageLayout& layout) {
    const QPageLayout::Unit unit = layout.units();
    // The page size leaves the orientation out: landscape A4 in points is stored about 595 wide
    // and 842 high with Orientation 1, so loading does not turn it twice.
    const QSizeF paper = layout.pageSize().size(static_cast<QPageSize::Unit>(unit));
    const QMarginsF margins = layout.margins();
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"Device", printer.device + "," + printer.driver},
        {"Units", std::to_string(int(unit))},
        {"PaperWidth", Number(paper.width())},
        {"PaperHeight", Number(paper.height())},
        {"Orientation", layout.orientation() == QPageLayout::Landscape ? "1" : "0"},
        {"Margins", Number(margins.left()) + "," + Number(margins.top()) + "," + Number(margins.right()) +
                        "," + Number(margins.bottom())},
    };
    return WritePrivateProfileStrings(kSection, entries, SettingsFilePath());
}

} // namespace shelfmap
