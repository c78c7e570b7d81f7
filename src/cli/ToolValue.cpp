#include "cli/ToolValue.h"

#include <charconv>

namespace shelfmap {

std::string ToolValueText(const ToolValue& value) {
    switch (value.type) {
    case ToolValue::Type::Text:
        return value.text;
    case ToolValue::Type::Integer:
        return std::to_string(value.integer);
    case ToolValue::Type::Real: {
        char digits[64];
        const auto result = std::to_chars(digits, digits + sizeof digits, value.real);
        return std::string(digits, result.ptr);
    }
    case ToolValue::Type::Boolean:
        return value.boolean ? "true" : "false";
    case ToolValue::Type::Null:
        break;
    }
    return {};
}

} // namespace shelfmap
