/*
 * Shows a page layout as a form and turns the form back into a layout. The constructor fills the
 * widgets from the layout it is given and Layout() reads those same widgets, so the choice is held
 * nowhere else. Paper and orientation travel as item data behind their visible texts, and the four
 * margins keep one order, left, top, right, bottom, in both directions.
 */
#include "print/gui/PdfPageSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace shelfmap {
namespace {

// The papers offered; the page in use is added when it is none of them.
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A3,        QPageSize::A4,     QPageSize::A5,
                                             QPageSize::B5,        QPageSize::Letter, QPageSize::Legal,
                                             QPageSize::Executive, QPageSize::Tabloid};

} // namespace

PdfPageSetupDialog::PdfPageSetupDialog(const QPageLayout& layout, QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("Page Setup"));
    auto* form = new QFormLayout;

    paper_ = new QComboBox(this);
    for (const QPageSize::PageSizeId id : kPapers)
        paper_->addItem(QPageSize::name(id), QVariant::fromValue(QPageSize(id)));
    // Matched by displayed name. A page with no match gives -1 and is appended after the eight
    // papers offered, at index 8, so the dialog opens on the page in use.
    int current = paper_->findText(layout.pageSize().name());
    if (current < 0) {
        paper_->addItem(layout.pageSize().name(), QVariant::fromValue(layout.pageSize()));
        current = paper_->count() - 1;
    }
    paper_->setCurrentIndex(current);
    form->addRow(tr("&Paper:"), paper_);

    orientation_ = new QComboBox(this);
    orientation_->addItem(tr("Portrait"), int(QPageLayout::Portrait));
    orientation_->addItem(tr("Landscape"), int(QPageLayout::Landscape));
    // The index relies on the order of the two addItem calls above: Portrait is 0, Landscape 1.
    orientation_->setCurrentIndex(layout.orientation() == QPageLayout::Landscape ? 1 : 0);
    form->addRow(tr("&Orientation:"), orientation_);

    // Converted from whatever unit the layout uses: a border of 18 points becomes 18 / 72 * 25.4 =
    // 6.35 mm.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const qreal values[4] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    const QString names[4] = {tr("&Left margin:"), tr("&Top margin:"), tr("&Right margin:"),
                              tr("&Bottom margin:")};
    for (int side = 0; side < 4; ++side) {
        margins_[side] = new QDoubleSpinBox(this);
        margins_[side]->setDecimals(2);
        // The range must be set before the value, which is clamped to it: a margin of 120 mm would
        // show as 100.
        margins_[side]->setRange(0, 100);
        margins_[side]->setSuffix(tr(" mm"));
        margins_[side]->setValue(values[side]);
        form->addRow(names[side], margins_[side]);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

QPageLayout PdfPageSetupDialog::Layout() const {
    const QMarginsF margins(margins_[0]->value(), margins_[1]->value(), margins_[2]->value(),
                            margins_[3]->value());
    return QPageLayout(paper_->currentData().value<QPageSize>(),
                       QPageLayout::Orientation(orientation_->currentData().toInt()), margins,
                       QPageLayout::Millimeter);
}

} // namespace shelfmap
