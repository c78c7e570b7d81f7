#include "common/gui/TemplateDialog.h"

#include "common/gui/Resources.h"
#include "common/gui/ScreenFit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include <cmath>

namespace shelfmap {

OwnerDrawButton::OwnerDrawButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void OwnerDrawButton::paintEvent(QPaintEvent*) {
    if (!draw_) return;
    QPainter painter(this);
    draw_(painter, rect());
}

namespace {

// The standard faces of the custom-control library's buttons, chosen by the button's id.
QIcon ButtonFace(int id, const QStyle* style) {
    switch (id) {
    case 1:
        return style->standardIcon(QStyle::SP_DialogOkButton);
    case 2:
        return style->standardIcon(QStyle::SP_DialogCancelButton);
    case 6:
        return style->standardIcon(QStyle::SP_DialogYesButton);
    case 7:
        return style->standardIcon(QStyle::SP_DialogNoButton);
    default:
        return {};
    }
}

// True when the button's face, the gap after it and the text fit inside the button's borders and
// padding. (The style's size hint will not do: it makes every button at least 80 pixels wide.)
bool FaceAndTextFit(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    QString text = button.text();
    text.remove(QLatin1Char('&'));
    return button.iconSize().width() + 4 + button.fontMetrics().horizontalAdvance(text) <= room.width();
}

// A frame drawn behind other controls: it must neither hide them nor take their clicks.
void SendToBack(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->lower();
}

} // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), template_(dialogTemplate) {
    setObjectName(QString::fromStdString(template_.name));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (template_.HasStyle("caption")) flags |= Qt::WindowTitleHint;
    if (template_.HasStyle("sysmenu")) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setModal(template_.HasStyle("modal"));
    setWindowTitle(QString::fromStdString(template_.caption));

    QButtonGroup* radioGroup = nullptr;
    std::vector<QWidget*> frames;
    for (const ControlTemplate& control : template_.controls) {
        QWidget* widget = MakeControl(control, radioGroup);
        widget->setGeometry(ToPixels(control.rect));
        // The library's button faces were made for buttons sized for a small system font. Where
        // face and text do not both fit the template's button, the text stays and the face goes.
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button != nullptr && !button->icon().isNull()) {
            button->ensurePolished();
            if (!FaceAndTextFit(*button)) button->setIcon(QIcon());
        }
        if (control.HasStyle("disabled")) widget->setEnabled(false);
        if (control.HasStyle("hidden")) widget->hide();
        if (control.kind == ControlKind::Shade || control.kind == ControlKind::GroupBox)
            frames.push_back(widget);
        controls_.emplace_back(control.id, widget);
    }
    for (QWidget* frame : frames)
        SendToBack(frame);

    // A text with a mnemonic (&) leads to the control that follows it, as in the template order.
    for (size_t i = 0; i + 1 < controls_.size(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(controls_[i].second);
            label != nullptr && label->text().contains(QLatin1Char('&')) &&
            !template_.controls[i].HasStyle("noprefix"))
            label->setBuddy(controls_[i + 1].second);
    }

    PlaceOverParent(parent);
}

int TemplateDialog::HorizontalPixels(int units) const {
    // The templates were laid out for a font whose figures are as wide as its average character,
    // so a field of n characters' width holds n figures. In the proportional fonts of a Linux
    // desktop figures are wider than the average, and sizes like "8589.93Mb" would be cut off;
    // the unit is therefore taken from the wider of the two.
    const QFontMetrics metrics(font());
    const int figure = (metrics.horizontalAdvance(QStringLiteral("0000000000")) + 9) / 10; // rounded up
    const int base = std::max(metrics.averageCharWidth(), figure);
    return int(std::lround(units * base / 4.0));
}

int TemplateDialog::VerticalPixels(int units) const {
    const int base = QFontMetrics(font()).height();
    return int(std::lround(units * base / 8.0));
}

QRect TemplateDialog::ToPixels(const DialogUnitsRect& units) const {
    return QRect(HorizontalPixels(units.x), VerticalPixels(units.y), HorizontalPixels(units.w),
                 VerticalPixels(units.h));
}

QWidget* TemplateDialog::Control(int id) const {
    for (const auto& [controlId, widget] : controls_)
        if (controlId == id) return widget;
    return nullptr;
}

void TemplateDialog::OnCommand(int id) {
    if (id == 1) accept();
    if (id == 2) reject();
}

QWidget* TemplateDialog::MakeControl(const ControlTemplate& control, QButtonGroup*& radioGroup) {
    const QString text = QString::fromStdString(control.text);
    const int id = control.id;
    auto connectCommand = [this, id](QAbstractButton* button) {
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    };
    switch (control.kind) {
    case ControlKind::LeftText:
    case ControlKind::CentredText:
    case ControlKind::RightText: {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        Qt::Alignment align = control.kind == ControlKind::LeftText    ? Qt::AlignLeft
                              : control.kind == ControlKind::RightText ? Qt::AlignRight
                                                                       : Qt::AlignHCenter;
        label->setAlignment(align | Qt::AlignTop);
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, this);
        edit->setReadOnly(control.HasStyle("readonly"));
        if (control.HasStyle("password")) edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(ButtonFace(id, style()), text, this);
        // Only the template's default button answers Enter; a focused plain button does not.
        button->setAutoDefault(false);
        button->setDefault(control.kind == ControlKind::DefaultButton);
        connectCommand(button);
        return button;
    }
    case ControlKind::OwnerButton: {
        auto* button = new OwnerDrawButton(this);
        connectCommand(button);
        return button;
    }
    case ControlKind::Check: {
        auto* box = new QCheckBox(text, this);
        connectCommand(box);
        return box;
    }
    case ControlKind::Radio: {
        if (radioGroup == nullptr || control.HasStyle("group")) {
            radioGroup = new QButtonGroup(this);
            radioGroup->setExclusive(true);
        }
        auto* radio = new QRadioButton(text, this);
        radio->setAutoExclusive(false);
        radioGroup->addButton(radio);
        connectCommand(radio);
        return radio;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, this);
    case ControlKind::Shade: {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return frame;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(this);
        list->setSortingEnabled(control.HasStyle("sorted"));
        return list;
    }
    case ControlKind::ComboBox:
        return new QComboBox(this);
    case ControlKind::Icon: {
        auto* label = new QLabel(this);
        const QPixmap pixmap = LoadIconPixmap(text);
        const QSize size = ToPixels(control.rect).size();
        if (!pixmap.isNull())
            label->setPixmap(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::BlackRect: {
        auto* rect = new QFrame(this);
        rect->setAutoFillBackground(true);
        QPalette palette = rect->palette();
        palette.setColor(QPalette::Window, Qt::black);
        rect->setPalette(palette);
        return rect;
    }
    }
    return new QWidget(this);
}

// A popup dialog is placed relative to the top left of its parent's inside, as a dialog template
// places it; without a parent it is placed on the screen. Its size is the template's, both kept
// within the screen: a template laid out for a small font may be larger than a small screen.
void TemplateDialog::PlaceOverParent(QWidget* parent) {
    QPoint origin(0, 0);
    if (parent != nullptr) origin = parent->mapToGlobal(QPoint(0, 0));
    const QRect client = ToPixels(template_.rect);
    PlaceWithinScreen(*this, origin + client.topLeft(), client.size(), true);
}

} // namespace shelfmap
