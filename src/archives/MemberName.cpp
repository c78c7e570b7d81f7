#include "archives/MemberRecording.h"

namespace shelfmap {

std::string StripMemberPath(std::string_view name, std::string_view separators) {
    size_t cut = name.find_last_of(separators);
    if (separators.empty() || cut == std::string_view::npos) return std::string(name);
    return std::string(name.substr(cut + 1));
}

namespace {

bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Whether the name is well-formed UTF-8. Names from old archives are in a DOS code page, where
// the bytes 0x80 to 0xBF are letters of their own; only a UTF-8 name has characters to keep whole.
bool IsUtf8(std::string_view name) {
    size_t i = 0;
    while (i < name.size()) {
        const auto c = static_cast<unsigned char>(name[i]);
        size_t length = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        if (length == 0 || (length == 2 && c < 0xC2) || i + length > name.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if (!IsContinuationByte(static_cast<unsigned char>(name[i + k]))) return false;
        i += length;
    }
    return true;
}

// The first `length` bytes of the name, made shorter where they would end inside a character of
// a UTF-8 name.
std::string_view Prefix(std::string_view name, size_t length, bool utf8) {
    if (length >= name.size()) return name;
    if (utf8)
        while (length > 0 && IsContinuationByte(static_cast<unsigned char>(name[length])))
            --length;
    return name.substr(0, length);
}

} // namespace

std::string ShortenMemberName(std::string_view name) {
    if (name.size() <= kMaxMemberName) return std::string(name);
    const bool utf8 = IsUtf8(name);
    size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) {
        std::string_view extension = name.substr(dot + 1);
        if (!extension.empty() && extension.size() <= 3) {
            std::string_view stem = Prefix(name, kMaxMemberName - 1 - extension.size(), utf8);
            while (!stem.empty() && stem.back() == '.')
                stem.remove_suffix(1);
            if (!stem.empty()) return std::string(stem) + "." + std::string(extension);
        }
    }
    return std::string(Prefix(name, kMaxMemberName, utf8));
}

} // namespace shelfmap
