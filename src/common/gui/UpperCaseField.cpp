/*
 * A validator rewrites the line edit's text in place, a to z becoming capitals, and accepts
 * whatever the text holds.
 */
#include "common/gui/UpperCaseField.h"

#include <QLineEdit>
#include <QValidator>

namespace shelfmap {
namespace {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar& c : input)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
        return Acceptable;
    }
};

} // namespace

void ForceUpperCase(QLineEdit& field) {
    // The field, as parent, owns the validator and deletes it.
    field.setValidator(new UpperCaseValidator(&field));
}

} // namespace shelfmap
