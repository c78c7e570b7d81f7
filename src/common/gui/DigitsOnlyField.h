#pragma once
// The digits-only rule on a dialog's text field: whenever the field's text changes and holds a
// character other than 0-9, there is one beep for each such character, the text is cut before
// the first of them, and the caret goes to the end of what is left.

class QLineEdit;

namespace shelfmap {

// Applies the rule to the field from now on.
void KeepDigitsOnly(QLineEdit& field);

} // namespace shelfmap
