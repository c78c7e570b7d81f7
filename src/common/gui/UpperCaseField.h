#pragma once
// A text field whose letters become capitals as they are typed or pasted: patterns and names are
// kept in the catalog's upper-case form, so the field shows what will be compared.

class QLineEdit;

namespace shelfmap {

// Applies the rule to the field from now on (ASCII letters only; other characters stay).
void ForceUpperCase(QLineEdit& field);

} // namespace shelfmap
