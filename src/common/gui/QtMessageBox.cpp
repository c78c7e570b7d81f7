#include "common/gui/QtMessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace shelfmap {
namespace {

QMessageBox::Icon IconOf(unsigned style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons; // in order, with their ids
    int escapeId; // what Esc answers; 0 when the box has no way out but a button
};

// The button rows of the Windows message box. Esc answers Cancel where the box has one, OK in a
// box with OK alone, and does nothing where the user must choose (Yes/No, Abort/Retry/Ignore).
ButtonSet ButtonsOf(unsigned style) {
    using B = QMessageBox;
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{{B::Ok, IDOK}, {B::Cancel, IDCANCEL}}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {{{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}}, 0};
    case MB_YESNOCANCEL:
        return {{{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}}, IDCANCEL};
    case MB_YESNO:
        return {{{B::Yes, IDYES}, {B::No, IDNO}}, 0};
    case MB_RETRYCANCEL:
        return {{{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}}, IDCANCEL};
    default:
        return {{{B::Ok, IDOK}}, IDOK};
    }
}

// A box that cannot be dismissed without a button where the Windows box cannot (Yes/No,
// Abort/Retry/Ignore): QMessageBox would otherwise take Esc and the close button as No.
class WindowsStyleBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool allowEscape = true;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!allowEscape && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!allowEscape) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

} // namespace

int QtMessageService::ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption,
                                  unsigned style) {
    WindowsStyleBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                        QMessageBox::NoButton, static_cast<QWidget*>(owner));
    box.setTextFormat(Qt::PlainText);
    if (style & (MB_TASKMODAL | MB_SYSTEMMODAL)) box.setWindowModality(Qt::ApplicationModal);

    const ButtonSet set = ButtonsOf(style);
    box.allowEscape = set.escapeId != 0;
    std::vector<std::pair<QAbstractButton*, int>> ids;
    for (const auto& [standard, id] : set.buttons) {
        QPushButton* button = box.addButton(standard);
        ids.emplace_back(button, id);
        if (id == set.escapeId) box.setEscapeButton(button);
    }
    // As in the Windows box, the first button is the default one.
    box.setDefaultButton(static_cast<QPushButton*>(ids.front().first));
    box.exec();

    QAbstractButton* pressed = box.clickedButton();
    for (const auto& [button, id] : ids)
        if (button == pressed) return id;
    // Closed without a button (only possible where Esc has an answer): that answer.
    return set.escapeId != 0 ? set.escapeId : ids.front().second;
}

void QtMessageService::Beep() {
    QApplication::beep();
}

} // namespace shelfmap
