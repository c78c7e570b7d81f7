/*
 * Filters a line edit through its change signal, so typing, pasting and text set by code pass the
 * same check.
 */
#include "common/gui/DigitsOnlyField.h"

#include "common/DigitsOnly.h"
#include "common/Messages.h"

#include <QLineEdit>

namespace shelfmap {

void KeepDigitsOnly(QLineEdit& field) {
    QObject::connect(&field, &QLineEdit::textChanged, &field, [&field](const QString& text) {
        const DigitsOnlyResult result = KeepDigitsOnly(text.toStdString());
        // Also ends the recursion: the setText below fires this handler again with nothing left to
        // beep at.
        if (result.beeps == 0) return;
        for (int i = 0; i < result.beeps; ++i)
            MessageBeep();
        field.setText(QString::fromStdString(result.text)); // changes again, but to digits only
        field.setCursorPosition(int(field.text().size()));
    });
}

} // namespace shelfmap
