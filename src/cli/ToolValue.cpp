/*
 * Writes a tool value as text by switching on its type; ToolValueText is the same append into a
 * fresh string.
 */
#include "cli/ToolValue.h"

#include <charconv>

namespace shelfmap {

void AppendToolValueText(std::string& out, const ToolValue& value) {
    // Enough for the longest results, 20 characters for an integer and 24 for a shortest real, so
    // the conversion's error code is not consulted.
    char digits[64];
    std::to_chars_result result{digits, {}};
    switch (value.type) {
    case ToolValue::Type::Text:
        out += value.text;
        return;
    case ToolValue::Type::Integer:
        result = std::to_chars(digits, digits + sizeof digits, value.integer);
        break;
    case ToolValue::Type::Real:
        result = std::to_chars(digits, digits + sizeof digits, value.real);
        break;
    case ToolValue::Type::Boolean:
        out += value.boolean ? "true" : "false";
        return;
    case ToolValue::Type::Null:
        return;
    }
    out.append(digits, result.ptr);
}

std::string ToolValueText(const ToolValue& value) {
    std::string text;
    AppendToolValueText(text, value);
    return text;
}

} // namespace shelfmap
