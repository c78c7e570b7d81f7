#pragma once
// The status line of a scan (ScanStatus) on a label of the dialog that runs it, and the pump that
// keeps the desktop alive while the scan runs.
//
// The scan runs on the GUI thread (the drive layer's current directory and the catalog are the
// GUI's; handing them to a worker would mean locking both for every window). Instead the scan
// ticks the status for every entry and every archive member, and at most every kPumpInterval
// milliseconds the status paints its line and lets the pending events run: the windows repaint,
// and the dialog's Cancel (RequestStop) is heard within one interval. A request to end the program
// meanwhile stops the scan as well and is posted again once the scan is over (QuitCatcher).
//
// What the line shows:
// - With the progress line (long names): the files and bytes read so far, the rate, and the
//   folder being read, "12 files, 3.4 MB, 1200 files/s, /media/me/STICK/photos", in every
//   reporting mode; the names the scan reports are not shown one by one.
// - Without it (the DOS behaviour): each reported name, unless quiet; to keep a verbose scan as
//   fast as a quiet one, the label is painted at most every kPumpInterval milliseconds, always
//   with the latest text, and Flush paints whatever is still pending.

#include "archives/ScanStatus.h"
#include "common/gui/QuitCatcher.h"
#include "scan/ScanProgress.h"

#include <QLabel>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace shelfmap {

class StatusLine : public ScanStatus {
public:
    static constexpr int64_t kPumpInterval = 40;
    // A steady clock in milliseconds; tests give their own.
    using Clock = std::function<int64_t()>;

    explicit StatusLine(QLabel* label, Clock clock = {});

    // The clock the pump goes by (tests move one of their own).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // A scan begins: nothing counted, no stop asked, the progress line or the reported names.
    void Begin(bool progressLine);
    // The scan is over: texts shown from now on are shown as they are.
    void End();

    void ShowStatus(const std::string& text) override;
    void RecordsGoInto(const Catalog& catalog) override;
    void Tick() override;
    // Paints the latest text now (the first and the last text of a scan).
    void Flush();
    // Asks the scan under way to stop (the dialog's Cancel).
    void RequestStop() { stopRequested = true; }
    // A request to end the program arrived while the scan ran: it is posted again by End.
    bool QuitCaught() const { return quitCaught_; }

    // Called at each pump after the events ran (tests use it to act in the middle of a scan).
    std::function<void()> onPump;

    // Texts shown, texts painted and pumps so far (for the benchmark and the tests).
    long Shown() const { return shown_; }
    long Paints() const { return paints_; }
    long Pumps() const { return pumps_; }
    const std::string& Latest() const { return latest_; }

private:
    void Pump(int64_t now);

    QPointer<QLabel> label_;
    Clock clock_;
    ScanTally tally_;
    bool scanning_ = false;
    bool progressLine_ = false;
    bool quitCaught_ = false;
    int64_t begun_ = 0;
    int64_t lastPaint_ = -1;
    int64_t lastPump_ = -1;
    std::string latest_;
    bool pending_ = false;
    long shown_ = 0;
    long paints_ = 0;
    long pumps_ = 0;
    std::unique_ptr<QuitCatcher> catcher_; // while a scan runs
};

} // namespace shelfmap
