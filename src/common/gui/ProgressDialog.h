#pragma once
// The progress dialog of long operations (loading and merging catalogs, searching, copying,
// printing), built from the template STATUSDLG: a bar the dialog draws itself, the marks 0% to
// 100% with their ticks, the program's icon and a Cancel button. It is modeless and on screen from
// its creation until its owner destroys it; Cancel (the button or Esc) only records the wish to
// stop, the owner sees it from Pump and closes the dialog itself. Enter does nothing here.
//
// The core reaches the dialog through the Progress interface (common/Progress.h); the frame
// installs a ProgressDialogFactory so that OpenProgress() shows one over the frame window.

#include "common/Progress.h"
#include "common/gui/TemplateDialog.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>

namespace shelfmap {

class ProgressDialog : public TemplateDialog, public Progress {
    Q_OBJECT
public:
    static constexpr int kBarId = 101;
    static constexpr int kShadeId = 102;
    static constexpr int kCancelId = 2;
    // Pump lets events run at most this often, so that an operation may call it after every one of
    // a million small units of work without being slowed down.
    static constexpr std::chrono::milliseconds kPumpInterval{5};

    // Shows the dialog over parent at once; the bar is repainted every redrawStep percent.
    ProgressDialog(QWidget* parent, int16_t redrawStep);

    void SetTitle(const QString& title);
    void SetTitle(const std::string& title) override;
    void SetPercent(int16_t percent) override;
    // Processes the waiting events (unless it did so less than the pump interval ago) and answers
    // keepGoing. Never waits for an event.
    bool Pump() override;
    // Processes the waiting events now, whenever Pump last did, and answers keepGoing.
    bool PumpAll() override;
    // Takes the dialog off the screen and destroys it once control is back in the event loop.
    void Close();

    int16_t percent() const { return percent_; }
    int16_t drawnPercent() const { return drawnPercent_; }
    int16_t redrawStep() const { return redrawStep_; }
    bool keepGoing() const { return keepGoing_; }
    void SetPumpInterval(std::chrono::milliseconds interval) { pumpInterval_ = interval; }

protected:
    void OnCommand(int id) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Cancel() { keepGoing_ = false; }
    void DrawBar(QPainter& painter, const QRect& rect) const;

    int16_t percent_ = 0;
    int16_t drawnPercent_ = 0;
    int16_t redrawStep_;
    bool keepGoing_ = true;
    std::chrono::milliseconds pumpInterval_ = kPumpInterval;
    std::chrono::nanoseconds lastPump_{}; // on the coarse monotonic clock
    bool pumpedBefore_ = false;
};

// What the frame installs with SetProgressFactory: each Open shows a ProgressDialog over the frame.
// The returned object destroys its dialog when it is destroyed; should the frame go first (the
// program ending), the dialog goes with it and Pump answers false from then on.
class ProgressDialogFactory : public ProgressFactory {
public:
    explicit ProgressDialogFactory(QWidget* frame) : frame_(frame) {}
    std::unique_ptr<Progress> Open(int16_t redrawStep) override;

private:
    QPointer<QWidget> frame_;
};

} // namespace shelfmap
