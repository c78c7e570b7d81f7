/*
 * Holds the program's one driver pointer without owning it: the installer must keep the drivers
 * alive.
 */
#include "print/PrintDevice.h"

namespace shelfmap {
namespace {
PrinterDrivers* g_drivers = nullptr;
}

PrinterDrivers* InstalledPrinterDrivers() {
    return g_drivers;
}

PrinterDrivers* SetPrinterDrivers(PrinterDrivers* drivers) {
    PrinterDrivers* old = g_drivers;
    g_drivers = drivers;
    return old;
}

} // namespace shelfmap
