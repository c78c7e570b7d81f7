/*
 * Checks label text by its characters rather than its bytes, so an accented letter counts once
 * towards the limit.
 */
#include "scan/LabelText.h"

#include "common/Utf8Text.h"

#include <utf8proc.h>

namespace shelfmap {

bool IsLegalLabelText(std::string_view text) {
    if (text.empty() || CharacterCount(text) > kLabelTextMax || HoldsControlCharacter(text)) return false;
    return text.find_first_of("&*+,./:;<=>?[\\]|") == std::string_view::npos;
}

bool HoldsControlCharacter(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    size_t at = 0;
    while (at < text.size()) {
        utf8proc_int32_t c = -1;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + at, utf8proc_ssize_t(text.size() - at), &c);
        // Stepping one byte keeps the loop moving on malformed text. A lone 0x85 is then caught
        // below, as is U+0085 written properly as C2 85.
        if (n <= 0) {
            // Not a UTF-8 character: the byte alone, as an 8-bit character set reads it.
            c = bytes[at];
            ++at;
        } else {
            at += size_t(n);
        }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return true;
    }
    return false;
}

} // namespace shelfmap
