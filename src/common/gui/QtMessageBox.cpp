#include "common/gui/QtMessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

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

// Qt sizes a box for its text and allows its caption the width of an MDI title bar's font plus a
// little; a window manager's title bar has a larger or bold font, an icon and three buttons, so
// a caption longer than the text ("Catalog has been modified!" over "Save data before
// proceeding?") was cut off. The box is made at least as wide as the caption in a bold font with
// room for the title bar's icon and buttons, and as the text's widest line beside the icon; never
// wider than two thirds of the screen (a longer text wraps, as Qt wraps it).
int MinimumBoxWidth(const QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const int captionWidth = title.horizontalAdvance(box.windowTitle()) + 5 * title.height();

    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics text(label != nullptr ? label->font() : box.font());
    int widest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        widest = std::max(widest, text.horizontalAdvance(line));
    const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    const int iconWidth = icon != nullptr && !box.iconPixmap().isNull() ? icon->sizeHint().width() : 0;
    const QMargins margins = box.layout() != nullptr ? box.layout()->contentsMargins() : QMargins();
    const int spacing = box.layout() != nullptr ? std::max(0, box.layout()->spacing()) : 0;
    const int textWidth =
        widest + iconWidth + 2 * spacing + margins.left() + margins.right() + text.averageCharWidth();

    const QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
    const int limit = screen != nullptr ? screen->availableGeometry().width() * 2 / 3 : 1000;
    return std::min(std::max(captionWidth, textWidth), limit);
}

// A spacer across the box's grid is the one way to widen a QMessageBox: it fixes its own size
// from its layout's minimum each time it is shown.
void WidenForCaptionAndText(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    grid->addItem(new QSpacerItem(MinimumBoxWidth(box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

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
    WidenForCaptionAndText(box);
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
