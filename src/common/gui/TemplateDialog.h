#pragma once
// The one builder of dialogs: a TemplateDialog is a QDialog whose controls come from a dialog
// template (common/DialogTemplate.h). Positions and sizes in dialog units are converted with the
// metrics of the dialog's font (a horizontal unit is a quarter of the average character width or
// of a figure's width, whichever is wider, a vertical unit an eighth of the character height),
// and code reaches each control by its id.
// Dialogs of the program derive from it and answer button presses in OnCommand, as the window
// objects of the program answer their commands.

#include "common/DialogTemplate.h"

#include <QAbstractButton>
#include <QDialog>
#include <QRect>

#include <functional>
#include <utility>
#include <vector>

class QButtonGroup;

namespace shelfmap {

// A button the dialog draws itself (owner-drawn): it paints nothing of its own and hands its
// painter and rectangle to the draw function the dialog installs. It never takes the focus.
class OwnerDrawButton : public QAbstractButton {
    Q_OBJECT
public:
    using DrawItem = std::function<void(QPainter& painter, const QRect& rect)>;
    explicit OwnerDrawButton(QWidget* parent);
    void SetDrawItem(DrawItem draw) { draw_ = std::move(draw); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawItem draw_;
};

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent);

    // The first control with that id, nullptr when there is none.
    QWidget* Control(int id) const;
    template <typename T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    // Every control built from the template, in template order, with its id.
    const std::vector<std::pair<int, QWidget*>>& Controls() const { return controls_; }

    // Dialog units to pixels with the dialog font's metrics.
    QRect ToPixels(const DialogUnitsRect& units) const;
    int HorizontalPixels(int units) const;
    int VerticalPixels(int units) const;

    const DialogTemplate& Template() const { return template_; }

protected:
    // A push button, check box or radio button of the template was pressed. The default closes
    // the dialog with id 1 (OK) and 2 (Cancel).
    virtual void OnCommand(int id);

private:
    QWidget* MakeControl(const ControlTemplate& control, QButtonGroup*& radioGroup);
    void PlaceOverParent(QWidget* parent);

    DialogTemplate template_;
    std::vector<std::pair<int, QWidget*>> controls_;
};

} // namespace shelfmap
