#pragma once
// The digits-only rule of numeric text fields, as a function on the text; the dialogs apply the
// result to the field (text back, caret at its end) and beep as often as it says.

#include <cstddef>
#include <string>

namespace shelfmap {

inline constexpr size_t kDigitsOnlyReadMax = 128; // characters of the field that are looked at

struct DigitsOnlyResult {
    std::string text; // the field's new text: cut before the first non-digit
    int beeps = 0;    // one per non-digit; 0 means the field stays as it is
};

// Looks at the first kDigitsOnlyReadMax characters: when any is not 0-9, the text is cut before
// the first of them and there is one beep for each. A character is counted once however many
// bytes its UTF-8 form takes.
DigitsOnlyResult KeepDigitsOnly(const std::string& text);

} // namespace shelfmap
