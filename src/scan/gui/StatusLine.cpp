#include "scan/gui/StatusLine.h"

#include "common/gui/DisplayText.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>

#include <chrono>

namespace shelfmap {

namespace {
int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

StatusLine::StatusLine(QLabel* label, Clock clock)
    : label_(label), clock_(clock ? std::move(clock) : Clock(SteadyMilliseconds)) {}

void StatusLine::Begin(bool progressLine) {
    scanning_ = true;
    progressLine_ = progressLine;
    stopRequested = false;
    quitCaught_ = false;
    tally_ = ScanTally{};
    begun_ = clock_();
    lastPump_ = begun_;
    catcher_ = std::make_unique<QuitCatcher>();
}

void StatusLine::End() {
    if (!scanning_) return;
    scanning_ = false;
    if (catcher_ && quitCaught_) catcher_->Repost();
    catcher_.reset();
    tally_ = ScanTally{}; // the scan's catalog may not outlive it
}

void StatusLine::ShowStatus(const std::string& text) {
    ++shown_;
    // The progress line stands for the names while the scan runs.
    if (scanning_ && progressLine_) return;
    latest_ = text; // converted only when painted
    pending_ = true;
    if (lastPaint_ < 0 || clock_() - lastPaint_ >= kPumpInterval) Flush();
}

void StatusLine::RecordsGoInto(const Catalog& catalog) {
    // Outside a scan begun here nothing was counted: the records of a catalog gone since (the
    // staging catalog of an earlier update) must not be looked at.
    if (!scanning_) tally_ = ScanTally{};
    tally_.Follow(catalog);
}

void StatusLine::Tick() {
    if (!scanning_) return;
    const int64_t now = clock_();
    if (now - lastPump_ < kPumpInterval) return;
    Pump(now);
}

void StatusLine::Pump(int64_t now) {
    if (progressLine_) {
        tally_.Count();
        const double seconds = static_cast<double>(now - begun_) / 1000.0;
        const double rate = seconds > 0 ? static_cast<double>(tally_.Files()) / seconds : -1;
        latest_ = ScanProgressText(tally_.Files(), tally_.Bytes(), rate, CurrentScanFolder(true));
        pending_ = true;
    }
    Flush();
    // The dialog is modal: what runs here is its own Cancel, repaints, and requests to end the
    // program, which the catcher holds back.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (catcher_ && catcher_->Caught()) {
        quitCaught_ = true;
        stopRequested = true;
    }
    ++pumps_;
    if (onPump) onPump();
    lastPump_ = clock_();
}

void StatusLine::Flush() {
    if (!pending_) return;
    pending_ = false;
    lastPaint_ = clock_();
    if (label_ == nullptr) return;
    // A deep folder is longer than the line: its middle gives way, the counts and the folder's
    // own name stay in sight.
    const QString text = DisplayText(latest_);
    const int room = label_->contentsRect().width();
    label_->setText(room > 0 ? label_->fontMetrics().elidedText(text, Qt::ElideMiddle, room) : text);
    label_->repaint();
    ++paints_;
}

} // namespace shelfmap
