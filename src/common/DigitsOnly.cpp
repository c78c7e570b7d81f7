/*
 * Measures how much of a text is a leading run of digits, in one pass that also counts offending
 * characters.
 */
#include "common/DigitsOnly.h"

namespace shelfmap {

DigitsOnlyResult KeepDigitsOnly(const std::string& text) {
    DigitsOnlyResult result{text, 0};
    size_t firstNonDigit = std::string::npos;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue; // the rest of a UTF-8 character already counted
        if (++characters > kDigitsOnlyReadMax) break;
        if (c >= '0' && c <= '9') continue;
        ++result.beeps;
        if (firstNonDigit == std::string::npos) firstNonDigit = i;
    }
    // The index is a character's first byte, so no UTF-8 sequence is split: "12a4b" becomes "12"
    // with two beeps.
    if (firstNonDigit != std::string::npos) result.text.resize(firstNonDigit);
    return result;
}

} // namespace shelfmap
