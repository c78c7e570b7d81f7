#pragma once
// The printer drivers of the program on Qt. The frame installs them at start:
//
//   static QtPrinterDrivers drivers;
//   SetPrinterDrivers(&drivers);
//
// The desktop's default printer (used when WIN.INI has no [windows] Device key) is the system's
// default printer as a CUPS queue, "<queue>,CUPS,CUPS:", and where the system has none, the PDF
// printer writing into the documents directory, "PDF,PDF,<documents directory>".
//
// The Printer Setup command shows Qt's page set-up (paper, orientation, margins) for a system
// printer and the PDF printer's own (PdfPageSetup.h); what the user chooses there is kept in SHELFMAP.INI
// (print/gui/PageSettings.h) and used by every later job on that printer. Tests replace the dialog with
// SetPrinterSetupDialog.

#include "print/PrintDevice.h"

#include <QPageLayout>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace shelfmap {

// The set-up dialog: shows the printer's settings over owner, changes them in printer and
// answers whether the user accepted them.
using PrinterSetupDialog = std::function<bool(QPrinter& printer, QWidget* owner)>;
// Replaces the dialog (an empty function restores the program's); returns the previous one.
PrinterSetupDialog SetPrinterSetupDialog(PrinterSetupDialog dialog);

class QtPrinterDrivers final : public PrinterDrivers {
public:
    std::string DesktopDevice() override;
    std::unique_ptr<PrintDevice> CreateDC(const DefaultPrinter& printer) override;
    // The set-up is shown over the window ShowPrinterSetup was given, else the focused one.
    bool DeviceMode(const DefaultPrinter& printer) override;
    // A box over the window with the keyboard focus (else the active one).
    void Notify(const Outcome& notice) override;
};

// The Printer Setup command over owner: the set-up of the default printer's driver, or the box
// saying there is none.
void ShowPrinterSetup(QWidget* owner);

// The page a printer's jobs use: the settings kept by Printer Setup, else the printer's own
// defaults (nullopt for a system printer, whose QPrinter knows them).
std::optional<QPageLayout> PrinterPageLayout(const DefaultPrinter& printer);

} // namespace shelfmap
