/*
 * Gets the default printer by reading the Device line through GetWinIniString and splitting it at
 * its first two commas. The fields are copied into strings, so the result doesn't depend on the
 * line's lifetime.
 */
#include "print/DefaultPrinter.h"

#include "platform/WinIni.h"
#include "print/PrintDevice.h"

#include <algorithm>
#include <cctype>

namespace shelfmap {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The unsigned char parameters keep bytes above 127 from reaching tolower as negative values,
// which it doesn't allow.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::optional<DefaultPrinter> ParseDeviceLine(std::string_view line) {
    const size_t first = line.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    // In "PDF, PDF,/tmp/a,b.pdf" the commas used are at 3 and 8, which leaves "/tmp/a,b.pdf" as
    // the port.
    const size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    DefaultPrinter printer;
    printer.device = TrimBlanks(line.substr(0, first));
    printer.driver = TrimBlanks(line.substr(first + 1, second - first - 1));
    printer.port = TrimBlanks(line.substr(second + 1));
    return printer;
}

std::string ReadDeviceLine() {
    return GetWinIniString(
        "windows", "Device",
        [] {
            PrinterDrivers* drivers = InstalledPrinterDrivers();
            // "NONE" holds no comma, so ParseDeviceLine turns it into no printer.
            return drivers != nullptr ? drivers->DesktopDevice() : std::string("NONE");
        },
        kDeviceLineMax);
}

std::optional<DefaultPrinter> ReadDefaultPrinter() {
    return ParseDeviceLine(ReadDeviceLine());
}

bool SamePrinter(const DefaultPrinter& a, const DefaultPrinter& b) {
    return EqualNoCase(a.device, b.device) && EqualNoCase(a.driver, b.driver);
}

} // namespace shelfmap
