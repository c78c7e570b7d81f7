/*
 * Prepares the fields of the two search dialogs as they are built and reads them back when command
 * 1 reaches OnCommand. The criteria are held by reference, so they must outlive the dialog, and
 * their longNames must be set before construction because the field limits depend on it. The
 * simple dialog stores its pattern itself; the complex one gathers its fields as text and leaves
 * the checking to ReadComplexSearchFields. Input that is refused leaves the dialog open, so the
 * user can correct it.
 */
#include "search/gui/SearchDialogs.h"

#include "catalog/Catalog.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "common/gui/DigitsOnlyField.h"
#include "common/gui/Resources.h"
#include "common/gui/UpperCaseField.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace shelfmap {
namespace {

constexpr int kDateDigits = 2;
constexpr int kLongSizeFieldUnits = 96; // 19 digits, to the dialog's right margin

// With long names a pattern may be as long as a Linux file name and is taken as typed (the match
// ignores case itself, and an upper-cased "ü" would only confuse); the DOS names are upper case,
// and so is what is typed for them.
void PreparePatternField(QLineEdit* field, bool longNames) {
    if (field == nullptr) return;
    field->setMaxLength(longNames ? kLongPatternLength : kPatternLength);
    field->clear();
    if (!longNames) ForceUpperCase(*field);
}

} // namespace

SimpleSearchDialog::SimpleSearchDialog(SearchCriteria& criteria, QWidget* parent)
    : TemplateDialog(LoadDialogTemplate(QStringLiteral("SRCHDLG")), parent), criteria_(criteria) {
    PreparePatternField(ControlAs<QLineEdit>(kPatternId), criteria_.longNames);
    if (QWidget* field = Control(kPatternId)) field->setFocus();
}

void SimpleSearchDialog::OnCommand(int id) {
    if (id != 1) {
        TemplateDialog::OnCommand(id);
        return;
    }
    const auto* field = ControlAs<QLineEdit>(kPatternId);
    const std::string text = field != nullptr ? field->text().toStdString() : std::string();
    // Stored before the empty check, so an empty text replaces the earlier pattern even if the
    // dialog is then cancelled.
    SetSearchPattern(criteria_, text);
    if (text.empty()) {
        MessageBeep();
        ShowMessage(static_cast<QWidget*>(this), LoadText(TextId::InvalidSearchString),
                    LoadText(TextId::NullSearchStringCaption), MB_ICONEXCLAMATION);
        return;
    }
    accept();
}

ComplexSearchDialog::ComplexSearchDialog(SearchCriteria& criteria, int dateOrder, QWidget* parent)
    : TemplateDialog(LoadDialogTemplate(QStringLiteral("COMPLEX")), parent), criteria_(criteria),
      dateOrder_(dateOrder) {
    PreparePatternField(ControlAs<QLineEdit>(kPatternId), criteria_.longNames);
    const int sizeDigits = static_cast<int>(SearchSizeDigits(criteria_.longNames));
    // Relies on the ids running without a gap, sizes first: 102 and 103 take size digits, 104 to
    // 109 two date digits each.
    for (int id = kMinSizeId; id <= kLastDateId + 2; ++id) {
        auto* field = ControlAs<QLineEdit>(id);
        if (field == nullptr) continue;
        field->setMaxLength(id <= kMaxSizeId ? sizeDigits : kDateDigits);
        if (id <= kMaxSizeId && criteria_.longNames)
            field->resize(HorizontalPixels(kLongSizeFieldUnits), field->height());
        field->clear();
        KeepDigitsOnly(*field);
    }
    // The box starts unchecked whatever matchPath an earlier search left in the criteria.
    if (auto* path = ControlAs<QAbstractButton>(kMatchPathId)) path->setChecked(false);
    if (QWidget* field = Control(kPatternId)) field->setFocus();
}

QString ComplexSearchDialog::FieldText(int id) const {
    const auto* field = ControlAs<QLineEdit>(id);
    // A control the template lacks reads like a field left empty.
    return field != nullptr ? field->text() : QString();
}

ComplexSearchFields ComplexSearchDialog::Fields() const {
    ComplexSearchFields fields;
    fields.pattern = FieldText(kPatternId).toStdString();
    fields.minSize = FieldText(kMinSizeId).toStdString();
    fields.maxSize = FieldText(kMaxSizeId).toStdString();
    const auto* path = ControlAs<QAbstractButton>(kMatchPathId);
    fields.matchPath = path != nullptr && path->isChecked();
    // The parts are taken by position, so i = 1 reads fields 105 and 108; dateOrder_ goes
    // separately to ReadComplexSearchFields.
    for (int i = 0; i < 3; ++i) {
        fields.firstDate[size_t(i)] = FieldText(kFirstDateId + i).toStdString();
        fields.lastDate[size_t(i)] = FieldText(kLastDateId + i).toStdString();
    }
    return fields;
}

void ComplexSearchDialog::OnCommand(int id) {
    if (id != 1) {
        TemplateDialog::OnCommand(id);
        return;
    }
    const ComplexSearchCheck check = ReadComplexSearchFields(Fields(), dateOrder_, criteria_);
    if (check.nothingGiven) MessageBeep();
    // One box for each problem found, so several mistakes are reported after a single OK.
    for (TextId text : ComplexSearchProblemTexts(check))
        ShowMessage(static_cast<QWidget*>(this), LoadText(text),
                    LoadText(TextId::InvalidSearchArgumentCaption), MB_ICONEXCLAMATION);
    // Only this ends exec() with Accepted, which the caller requires before it searches.
    if (check.Passed()) accept();
}

} // namespace shelfmap
