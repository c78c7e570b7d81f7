#include "common/Utf8Text.h"

#include <utf8proc.h>

namespace shelfmap {
namespace {
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The bytes of the character at `at`: a UTF-8 character's, or 1 for a byte that is no part of one.
size_t CharacterBytes(std::string_view text, size_t at) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_int32_t c = -1;
    const utf8proc_ssize_t n = utf8proc_iterate(bytes + at, utf8proc_ssize_t(text.size() - at), &c);
    return n > 0 ? size_t(n) : 1;
}
} // namespace

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count)
        at += CharacterBytes(text, at);
    return count;
}

std::string_view CharacterPrefix(std::string_view text, size_t characters) {
    size_t at = 0;
    for (size_t count = 0; at < text.size() && count < characters; ++count)
        at += CharacterBytes(text, at);
    return text.substr(0, at);
}

std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // A character has at most three continuation bytes; a longer run (possible only in a text
    // that is not UTF-8) is cut where the count says.
    size_t cut = maxBytes;
    for (int back = 0; back < 3 && cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut])); ++back)
        --cut;
    if (IsContinuation(static_cast<unsigned char>(text[cut]))) cut = maxBytes;
    return text.substr(0, cut);
}

} // namespace shelfmap
