#pragma once
// The default printer: WIN.INI [windows] Device, "device name,driver name,port". Fewer than three
// fields mean that there is no default printer. Where WIN.INI lacks the key, the installed
// printer drivers (print/PrintDevice.h) say what the desktop's default printer is.
//
// Drivers this program knows (the driver field, without regard to case):
//   CUPS  the device name is a CUPS queue (the port is not used; the desktop default writes "CUPS:")
//   PDF   the PDF printer: the port is the PDF file to write (a path ending in ".pdf", written
//         anew by every job) or a directory in which every job writes a new file named after its
//         document title, never overwriting one (an empty port: the user's documents directory)

#include <optional>
#include <string>
#include <string_view>

namespace shelfmap {

struct DefaultPrinter {
    std::string device; // e.g. "HP_LaserJet" or "PDF"
    std::string driver; // e.g. "CUPS" or "PDF"
    std::string port;   // e.g. "CUPS:" or "/home/me/Documents"
};

inline constexpr size_t kDeviceLineMax = 255;

// Splits a Device line. Blanks around each field are dropped. The port is everything after the
// second comma, so that a file name holding a comma stays whole. Fewer than three fields: none.
std::optional<DefaultPrinter> ParseDeviceLine(std::string_view line);

// The Device line as it stands now: WIN.INI [windows] Device (at most 255 characters), else the
// installed drivers' desktop default, else "NONE".
std::string ReadDeviceLine();

std::optional<DefaultPrinter> ReadDefaultPrinter();

// The same printer for settings kept per printer: device and driver match without regard to
// case; the port does not count (a PDF printer writing elsewhere is still the same printer).
bool SamePrinter(const DefaultPrinter& a, const DefaultPrinter& b);

} // namespace shelfmap
