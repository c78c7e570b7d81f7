#pragma once
// Progress of a long operation (loading, merging, searching, copying, printing). The GUI's
// ProgressDialog implements Progress; the core asks the installed ProgressFactory for one, so
// these operations are written and tested without Qt.
//
// The calling order is: open, SetTitle, then per unit of work SetPercent and Pump (stop when Pump
// answers false), one PumpAll after the loop, then destroy the object (that closes it).

#include <cstdint>
#include <memory>
#include <string>

namespace shelfmap {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetPercent(int16_t percent) = 0;
    // Lets pending events run; answers false once the user has cancelled. Never waits. A display
    // may skip the events when it let them run only a moment ago.
    virtual bool Pump() = 0;
    // Lets every waiting event run, however recently Pump did: the call after the loop, so that a
    // Cancel clicked in the last moments of the work still counts.
    virtual bool PumpAll() { return Pump(); }
};

class ProgressFactory {
public:
    virtual ~ProgressFactory() = default;
    // A new progress display over the main window that repaints its bar every redrawStep percent.
    virtual std::unique_ptr<Progress> Open(int16_t redrawStep) = 0;
};

// The percentage of a piece of work, in 64 bits so that a million records or a file of many
// gigabytes count right: 0 while nothing is done, 100 once done reaches total (or of nothing).
int16_t PercentOf(uint64_t done, uint64_t total);

// Opens a progress display through the installed factory; without one, an inert display that
// never cancels.
std::unique_ptr<Progress> OpenProgress(int16_t redrawStep);
ProgressFactory* SetProgressFactory(ProgressFactory* factory);

} // namespace shelfmap
