/*
 * Turns a default printer's device, driver and port into a device to print on, or into a QPrinter
 * whose page the set-up dialog edits. The driver name decides between the PDF printer and a system
 * queue, and any other name is refused. Both paths take their page from PrinterPageLayout, so a
 * layout saved after an accepted set-up is the one later jobs load. The dialog function and the
 * set-up's owner window are shared through function-local statics.
 */
#include "print/gui/QtPrinterDrivers.h"

#include "common/Messages.h"
#include "common/Texts.h"
#include "common/gui/OutcomeBox.h"
#include "print/PrintJob.h"
#include "print/gui/PageSettings.h"
#include "print/gui/PdfPageSetup.h"
#include "print/gui/PrinterDevices.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>
#include <cctype>

namespace shelfmap {
namespace {

// Qt's page set-up for a system printer, ours for the PDF printer (PdfPageSetup.h says why).
bool RunPageSetupDialog(QPrinter& printer, QWidget* owner) {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    }
    PdfPageSetupDialog dialog(printer.pageLayout(), owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    // A layout the printer refuses counts as not accepted, so DeviceMode does not save it.
    return printer.setPageLayout(dialog.Layout());
}

PrinterSetupDialog& SetupDialog() {
    static PrinterSetupDialog dialog = RunPageSetupDialog;
    return dialog;
}

// The window the Printer Setup command was given while it runs; nullptr otherwise.
QWidget*& SetupOwner() {
    static QWidget* owner = nullptr;
    return owner;
}

// The window that has the keyboard focus, else the active one: the owner of the printing
// messages, which come from wherever a print was started.
QWidget* FocusWindow() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : QApplication::activeWindow();
}

enum class Driver { Unknown, Pdf, Cups };

// Upper-casing a copy makes the match ignore case: "pdf" and "Pdf" both give Driver::Pdf. The
// lambda takes unsigned char because toupper is undefined for negative values.
Driver DriverOf(const DefaultPrinter& printer) {
    std::string name = printer.driver;
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (name == "PDF") return Driver::Pdf;
    if (name == "CUPS") return Driver::Cups;
    return Driver::Unknown;
}

QPrinterInfo SystemPrinter(const DefaultPrinter& printer) {
    return QPrinterInfo::printerInfo(QString::fromStdString(printer.device));
}

} // namespace

PrinterSetupDialog SetPrinterSetupDialog(PrinterSetupDialog dialog) {
    PrinterSetupDialog old = std::move(SetupDialog());
    // An empty function is never stored, as calling it in DeviceMode would throw
    // std::bad_function_call.
    SetupDialog() = dialog ? std::move(dialog) : PrinterSetupDialog(RunPageSetupDialog);
    return old;
}

// Kept settings win for any driver. The PDF printer gets a layout in every case, and CreateDC
// relies on that.
std::optional<QPageLayout> PrinterPageLayout(const DefaultPrinter& printer) {
    if (auto kept = LoadPageSettings(printer)) return kept;
    if (DriverOf(printer) == Driver::Pdf) return PdfDefaultLayout();
    return std::nullopt;
}

std::string QtPrinterDrivers::DesktopDevice() {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    // The form is device,driver,port: a queue named Office gives "Office,CUPS,CUPS:".
    if (!system.isNull()) return system.printerName().toStdString() + ",CUPS,CUPS:";
    return "PDF,PDF," + PdfDefaultDirectory().toStdString();
}

std::unique_ptr<PrintDevice> QtPrinterDrivers::CreateDC(const DefaultPrinter& printer) {
    const auto layout = PrinterPageLayout(printer);
    switch (DriverOf(printer)) {
    case Driver::Pdf:
        // Dereferenced without a test because PrinterPageLayout does not answer nullopt for the
        // PDF driver.
        return std::make_unique<PdfPrintDevice>(QString::fromStdString(printer.port), *layout);
    case Driver::Cups: {
        const QPrinterInfo info = SystemPrinter(printer);
        if (info.isNull()) return nullptr;
        // A null layout leaves the QPrinter on its own default page. The pointer is to a local, so
        // the device may use it only during construction.
        return std::make_unique<SystemPrintDevice>(info, layout ? &*layout : nullptr);
    }
    case Driver::Unknown:
        break;
    }
    return nullptr;
}

bool QtPrinterDrivers::DeviceMode(const DefaultPrinter& printer) {
    QWidget* owner = SetupOwner() != nullptr ? SetupOwner() : FocusWindow();
    std::unique_ptr<QPrinter> target;
    switch (DriverOf(printer)) {
    case Driver::Pdf:
        // This QPrinter just carries the page layout to the dialog and back; nothing is printed on
        // it. The PDF format is what sends RunPageSetupDialog to PdfPageSetupDialog.
        target = std::make_unique<QPrinter>(QPrinter::HighResolution);
        target->setOutputFormat(QPrinter::PdfFormat);
        break;
    case Driver::Cups: {
        const QPrinterInfo info = SystemPrinter(printer);
        if (info.isNull()) return false;
        target = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        break;
    }
    case Driver::Unknown:
        return false;
    }
    // Set before the dialog opens, so that it starts from the page now in use.
    if (const auto layout = PrinterPageLayout(printer)) target->setPageLayout(*layout);
    // A copy: the dialog may replace itself while it runs.
    const PrinterSetupDialog dialog = SetupDialog();
    // Cancelling saves nothing but still answers true: false means that the driver is unknown or
    // its queue was not found.
    if (dialog(*target, owner)) SavePageSettings(printer, target->pageLayout());
    return true;
}

void QtPrinterDrivers::Notify(const Outcome& notice) {
    if (notice.beep) MessageBeep();
    const std::string caption = notice.caption.empty() ? LoadText(TextId::ErrorCaption) : notice.caption;
    ShowMessage(FocusWindow(), notice.text, caption, OutcomeStyle(notice));
}

void ShowPrinterSetup(QWidget* owner) {
    // PrinterSetup takes no window, so the owner reaches DeviceMode through this static. It is
    // cleared afterwards so that a later DeviceMode call falls back to the focused window.
    SetupOwner() = owner;
    const Outcome setUp = PrinterSetup();
    SetupOwner() = nullptr;
    ShowOutcome(owner, setUp);
}

} // namespace shelfmap
