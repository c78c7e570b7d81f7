#pragma once
// What a print job needs of a printer, apart from Qt: the device context of one document (text
// extents, text output, page ejection, the end of the document) and the drivers that make device
// contexts for the default printer and show a printer's set-up. The GUI installs its Qt drivers
// at start; tests install drivers of their own. Without installed drivers there is no printer.

#include "common/Outcome.h"
#include "print/DefaultPrinter.h"

#include <memory>
#include <string>
#include <string_view>

namespace shelfmap {

// What the printing system reports while it spools (given to the abort procedure) and what the
// document operations answer: 0 when all is well, else one of these.
inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2;
inline constexpr int SP_USERABORT = -3;
inline constexpr int SP_OUTOFDISK = -4;
inline constexpr int SP_OUTOFMEMORY = -5;

// Sizes in device units, from the top left corner of the printable area.
struct DeviceMetrics {
    int lineHeight = 0; // height of the printer font plus its external leading
    int pageWidth = 0;  // printable width
    int pageHeight = 0; // printable height
};

// The device context of one document on one printer.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    // Starts the document under the title; 0 or a spooler code.
    virtual int StartDoc(const std::string& title) = 0;
    virtual DeviceMetrics Metrics() const = 0;
    // Full width of the text in the device's font.
    virtual int TextExtent(std::string_view text) const = 0;
    // Draws the text with its top left corner at x, y; what passes the printable area is cut.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Ejects the page; 0 or a spooler code.
    virtual int NewFrame() = 0;
    // Ends the document; 0 or a spooler code.
    virtual int EndDoc() = 0;
    // The file the document was written to, for a printer that writes files (the PDF printer);
    // empty for one that prints on paper.
    virtual std::string OutputFile() const { return {}; }
};

class PrinterDrivers {
public:
    virtual ~PrinterDrivers() = default;
    // The Device line of the desktop's default printer, used when WIN.INI has no Device key.
    virtual std::string DesktopDevice() = 0;
    // A device context for the printer; nullptr when none can be made (unknown driver, no such
    // printer).
    virtual std::unique_ptr<PrintDevice> CreateDC(const DefaultPrinter& printer) = 0;
    // The driver's own set-up for the printer, over the window the desktop finds for it; it keeps
    // what the user chooses for the printer's later jobs. False when the driver has no set-up
    // (then nothing happens).
    virtual bool DeviceMode(const DefaultPrinter& printer) = 0;
    // Tells the user what printing has to say (a printer error, a refused job, the file a job
    // wrote), at once: the desktop shows it over the window with the keyboard focus, even when
    // the text is empty (the caption says what happened).
    virtual void Notify(const Outcome& notice) = 0;
};

PrinterDrivers* InstalledPrinterDrivers();
// Installs drivers (nullptr: none); returns the previous ones.
PrinterDrivers* SetPrinterDrivers(PrinterDrivers* drivers);

} // namespace shelfmap
