#include "common/gui/ProgressDialog.h"

#include "common/gui/Resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

#include <time.h>

namespace shelfmap {

ProgressDialog::ProgressDialog(QWidget* parent, int16_t redrawStep)
    : TemplateDialog(LoadDialogTemplate(QStringLiteral("STATUSDLG")), parent), redrawStep_(redrawStep) {
    if (auto* bar = ControlAs<OwnerDrawButton>(kBarId))
        bar->SetDrawItem([this](QPainter& painter, const QRect& rect) { DrawBar(painter, rect); });
    show();
}

void ProgressDialog::SetTitle(const QString& title) {
    setWindowTitle(title);
    repaint();
}

void ProgressDialog::SetTitle(const std::string& title) {
    SetTitle(QString::fromStdString(title));
}

void ProgressDialog::SetPercent(int16_t percent) {
    percent_ = percent;
    if (percent < drawnPercent_ + redrawStep_) return;
    drawnPercent_ = percent;
    if (QWidget* bar = Control(kBarId)) bar->repaint();
}

// The filled part runs from the bar's left edge to percent of its width, outlined with the
// painter's pen and filled with the colour of an active caption; nothing is drawn at 0%. A
// percentage above 100 gives a rectangle wider than the bar, which the bar clips. The width is
// computed in int so that a wide bar on a large font cannot overflow.
void ProgressDialog::DrawBar(QPainter& painter, const QRect& rect) const {
    if (percent_ == 0) return;
    const int width = rect.width() * int(percent_) / 100;
    if (width <= 0) return;
    painter.setPen(Qt::black);
    painter.setBrush(palette().color(QPalette::Active, QPalette::Highlight));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size.
    painter.drawRect(QRect(rect.left(), rect.top(), width - 1, rect.height() - 1));
}

namespace {
// The coarse monotonic clock costs a few nanoseconds (the precise one ten times more) and its
// resolution of a few milliseconds is all the pump interval needs.
std::chrono::nanoseconds CoarseNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
} // namespace

bool ProgressDialog::Pump() {
    const auto now = CoarseNow();
    if (pumpedBefore_ && now - lastPump_ < pumpInterval_) return keepGoing_;
    return PumpAll();
}

bool ProgressDialog::PumpAll() {
    // The events may run any command of the program, even one that destroys this dialog.
    QPointer<ProgressDialog> self(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (self.isNull()) return false;
    lastPump_ = CoarseNow();
    pumpedBefore_ = true;
    return keepGoing_;
}

void ProgressDialog::Close() {
    hide();
    deleteLater();
}

void ProgressDialog::OnCommand(int id) {
    if (id == kCancelId) Cancel();
}

// Esc (and any other way of dismissing a dialog) means Cancel; the dialog itself stays.
void ProgressDialog::reject() {
    Cancel();
}

void ProgressDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        Cancel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break; // the owner still uses the dialog: Enter must not end it
    default:
        TemplateDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    Cancel();
}

namespace {
// Owns one ProgressDialog for the core; tolerates the dialog being destroyed with its parent.
class DialogProgress final : public Progress {
public:
    explicit DialogProgress(ProgressDialog* dialog) : dialog_(dialog) {}
    ~DialogProgress() override { delete dialog_.data(); }
    void SetTitle(const std::string& title) override {
        if (dialog_) dialog_->SetTitle(title);
    }
    void SetPercent(int16_t percent) override {
        if (dialog_) dialog_->SetPercent(percent);
    }
    bool Pump() override { return dialog_ ? dialog_->Pump() : false; }
    bool PumpAll() override { return dialog_ ? dialog_->PumpAll() : false; }

private:
    QPointer<ProgressDialog> dialog_;
};
} // namespace

std::unique_ptr<Progress> ProgressDialogFactory::Open(int16_t redrawStep) {
    return std::make_unique<DialogProgress>(new ProgressDialog(frame_.data(), redrawStep));
}

} // namespace shelfmap
