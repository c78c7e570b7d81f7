#pragma once
// Page set-up of the PDF printer: paper, orientation and margins.
//
// Qt's QPageSetupDialog is given only system printers: for any other (the PDF printer is a
// QPrinter in PDF format, as every QPrinter is where no system printer exists) its constructor
// writes "QPageSetupDialog: Cannot be used on non-native printers" on standard error, each time
// Printer Setup is chosen. The PDF printer's page is set up here instead.

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;

namespace shelfmap {

class PdfPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    PdfPageSetupDialog(const QPageLayout& layout, QWidget* owner);
    // The page as chosen, margins in millimetres.
    QPageLayout Layout() const;

    QComboBox& Paper() const { return *paper_; }
    QComboBox& Orientation() const { return *orientation_; }
    // Left, top, right, bottom.
    QDoubleSpinBox& Margin(int side) const { return *margins_[side]; }

private:
    QComboBox* paper_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QDoubleSpinBox* margins_[4] = {};
};

} // namespace shelfmap
