#include "views/gui/StatisticsDialogs.h"

#include "common/gui/DisplayText.h"
#include "common/gui/Resources.h"
#include "views/gui/WindowResources.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace shelfmap {
namespace {

DialogTemplate TemplateNamed(const QString& name) {
    InitWindowResources();
    return LoadDialogTemplate(name);
}

// Catalog totals add up many volumes, and a figure can outgrow the field the dialog has for it
// ("21474.84Mb" for ten large disks). Such a figure is drawn in a smaller font until it fits,
// never cut off; the fields beside it stay where they are.
void ShrinkToFit(QLabel& field) {
    constexpr int kSmallestPixels = 6;
    QFont font = field.font();
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > kSmallestPixels && QFontMetrics(font).horizontalAdvance(field.text()) > field.width()) {
        font.setPixelSize(--pixels);
    }
    if (font != field.font()) field.setFont(font);
}

void SetField(const TemplateDialog& dialog, int id, const std::string& text) {
    if (auto* field = dialog.ControlAs<QLabel>(id)) {
        field->setText(DisplayText(text));
        if (!field->wordWrap()) ShrinkToFit(*field);
    }
}

} // namespace

StatisticsDialog::StatisticsDialog(const QString& templateName, const std::vector<StatisticsRow>& rows,
                                   QWidget* parent)
    : TemplateDialog(TemplateNamed(templateName), parent) {
    for (const StatisticsRow& row : rows) {
        SetField(*this, row.fieldId, row.text);
        if (row.secondFieldId != 0) SetField(*this, row.secondFieldId, row.secondText);
        if (row.labelFieldId != 0) SetField(*this, row.labelFieldId, row.label);
    }
}

QString StatisticsDialog::FieldText(int id) const {
    const auto* field = ControlAs<QLabel>(id);
    return field != nullptr ? field->text() : QString();
}

CatalogStatisticsDialog::CatalogStatisticsDialog(const CatalogStatistics& figures, QWidget* parent)
    : StatisticsDialog(QStringLiteral("CATSTATS"), CatalogStatisticsRows(figures), parent) {}

DiskStatisticsDialog::DiskStatisticsDialog(const DiskStatistics& figures, QWidget* parent)
    : StatisticsDialog(QStringLiteral("DISKSTATS"), DiskStatisticsRows(figures), parent) {}

SearchStatisticsDialog::SearchStatisticsDialog(const SearchStatistics& figures,
                                               const std::string& searchArgument, QWidget* parent)
    : StatisticsDialog(QStringLiteral("SRCHSTATS"), SearchStatisticsRows(figures, searchArgument), parent) {
    // The argument takes the field's two lines; a longer one ends in "..." and shows whole as the
    // field's tool tip.
    if (auto* argument = ControlAs<QLabel>(106)) {
        argument->setFont(QFont()); // shortened below, not shrunk: back to the dialog's font
        argument->setWordWrap(true);
        const QString whole = argument->text();
        const QFontMetrics metrics(argument->font());
        const QRect room(QPoint(0, 0), argument->size());
        auto fits = [&](const QString& text) {
            return metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height();
        };
        if (!fits(whole)) {
            QString shown = whole;
            while (!shown.isEmpty() && !fits(shown + QStringLiteral("...")))
                shown.chop(1);
            argument->setText(shown + QStringLiteral("..."));
            argument->setToolTip(whole);
        }
    }
}

} // namespace shelfmap
