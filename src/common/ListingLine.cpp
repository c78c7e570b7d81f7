#include "common/ListingLine.h"

#include "common/NameFold.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include <utf8proc.h>

namespace shelfmap {
namespace {

enum class ValueKind { Number, Text };

// A format checked to hold exactly one conversion of the wanted kind, rewritten for the C
// library: numbers are passed as long or unsigned long, so the conversion always gets "l".
struct CheckedFormat {
    std::string format;
    char conversion = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The formats come from the program itself, but a conversion that does not match the value
// would make the C formatter read an argument that is not there; such a format is refused.
std::optional<CheckedFormat> CheckFormat(std::string_view format, ValueKind kind) {
    CheckedFormat checked;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            checked.format += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            checked.format += "%%";
            ++i;
            continue;
        }
        if (checked.conversion != 0) return std::nullopt; // a second conversion
        std::string spec = "%";
        ++i;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
            spec += format[i++];
        // Width and precision of at most three digits each: a value is cut to 81 characters anyway.
        for (int digits = 0; i < format.size() && IsDigit(format[i]); ++digits) {
            if (digits == 3) return std::nullopt;
            spec += format[i++];
        }
        if (i < format.size() && format[i] == '.') {
            spec += format[i++];
            for (int digits = 0; i < format.size() && IsDigit(format[i]); ++digits) {
                if (digits == 3) return std::nullopt;
                spec += format[i++];
            }
        }
        if (i < format.size() && format[i] == 'l') ++i;
        if (i >= format.size()) return std::nullopt;
        char conversion = format[i];
        bool numeric = std::string_view("diuxXo").find(conversion) != std::string_view::npos;
        if (kind == ValueKind::Number ? !numeric : conversion != 's') return std::nullopt;
        if (numeric) spec += 'l';
        spec += conversion;
        checked.format += spec;
        checked.conversion = conversion;
    }
    if (checked.conversion == 0) return std::nullopt;
    return checked;
}

void AppendCut(std::string& line, const char* buffer, int length) {
    if (length < 0) return;
    line.append(buffer, std::min(static_cast<size_t>(length), kFormattedMax));
}

} // namespace

bool AppendFormatted(std::string& line, const char* format, uint32_t value) {
    auto checked = CheckFormat(format != nullptr ? format : "", ValueKind::Number);
    if (!checked) return false;
    char buffer[kFormattedMax + 1];
    int length;
    // The format was built above from a checked conversion; it is not a literal by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (checked->conversion == 'd' || checked->conversion == 'i')
        length = std::snprintf(buffer, sizeof buffer, checked->format.c_str(),
                               static_cast<long>(static_cast<int32_t>(value)));
    else
        length =
            std::snprintf(buffer, sizeof buffer, checked->format.c_str(), static_cast<unsigned long>(value));
#pragma GCC diagnostic pop
    AppendCut(line, buffer, length);
    return true;
}

bool AppendFormatted(std::string& line, const char* format, const std::string& value) {
    auto checked = CheckFormat(format != nullptr ? format : "", ValueKind::Text);
    if (!checked) return false;
    char buffer[kFormattedMax + 1];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int length = std::snprintf(buffer, sizeof buffer, checked->format.c_str(), value.c_str());
#pragma GCC diagnostic pop
    AppendCut(line, buffer, length);
    return true;
}

void AppendBlanks(std::string& line, int count) {
    if (count > 0) line.append(static_cast<size_t>(std::min(count, kBlanksMax)), ' ');
}

namespace {

// One step through a text: the bytes of the next character (a byte that is no part of valid
// UTF-8 on its own) and its columns. A control character (C0, DEL, C1) counts one: it is shown
// as "?".
struct Step {
    size_t bytes;
    int columns;
    bool control;
};

Step NextCharacter(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) return {1, 1, byte < 32 || byte == 127};
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                         static_cast<utf8proc_ssize_t>(text.size() - at), &code);
    // A byte that is no part of valid UTF-8 is read as Latin-1, as the windows read such a name:
    // 0x80 to 0x9F are its C1 controls (0x9B starts an escape sequence on an 8-bit terminal).
    if (length <= 0) return {1, 1, byte <= 0x9F};
    if (code <= 0x9F) return {static_cast<size_t>(length), 1, true};
    return {static_cast<size_t>(length), utf8proc_charwidth(code), false};
}

} // namespace

size_t AppendShownText(std::string& line, std::string_view text) {
    if (IsAscii(text)) {
        // Copied whole, then its control characters replaced in place: a loop the compiler
        // makes a few instructions per sixteen bytes, where a character at a time was a
        // string's capacity check each.
        const size_t from = line.size();
        line += text;
        char* shown = line.data() + from;
        for (size_t i = 0; i < text.size(); ++i)
            shown[i] = ShownChar(shown[i]);
        return text.size();
    }
    size_t columns = 0;
    for (size_t at = 0; at < text.size();) {
        const Step step = NextCharacter(text, at);
        if (step.control)
            line += '?';
        else
            line.append(text.substr(at, step.bytes));
        columns += static_cast<size_t>(step.columns);
        at += step.bytes;
    }
    return columns;
}

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    AppendShownText(shown, text);
    return shown;
}

size_t DisplayWidth(std::string_view text) {
    if (IsAscii(text)) return text.size();
    size_t columns = 0;
    for (size_t at = 0; at < text.size();) {
        const Step step = NextCharacter(text, at);
        columns += static_cast<size_t>(step.columns);
        at += step.bytes;
    }
    return columns;
}

std::vector<ColumnCharacter> ColumnCharacters(std::string_view text) {
    std::vector<ColumnCharacter> characters;
    for (size_t at = 0; at < text.size();) {
        const Step step = NextCharacter(text, at);
        if (step.columns == 0 && !step.control && !characters.empty()) {
            characters.back().bytes += step.bytes; // a combining mark stays with its letter
        } else {
            characters.push_back({at, step.bytes, static_cast<size_t>(step.columns)});
        }
        at += step.bytes;
    }
    return characters;
}

void AppendPadded(std::string& line, std::string_view text, size_t width) {
    line += text;
    const size_t columns = DisplayWidth(text);
    if (columns < width) line.append(width - columns, ' ');
}

void AppendColumnText(std::string& line, const std::string& text, int width) {
    line += text;
    const size_t columns = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t shown = DisplayWidth(text);
    line.append(shown < columns ? columns - shown : 1, ' ');
}

void AppendNumber(std::string& line, int64_t value, int width) {
    // The digits from the right, without a formatting call: a listing writes one a row. In
    // unsigned arithmetic, so that the most negative value has its magnitude too.
    char digits[21];
    size_t n = 0;
    uint64_t magnitude = value < 0 ? 0u - uint64_t(value) : uint64_t(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[n++] = '-';
    if (width > 0 && static_cast<size_t>(width) > n) line.append(static_cast<size_t>(width) - n, ' ');
    while (n > 0)
        line += digits[--n];
}

} // namespace shelfmap
