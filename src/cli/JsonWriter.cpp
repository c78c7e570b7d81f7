#include "cli/JsonWriter.h"

#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

namespace shelfmap {
namespace {

using Json = nlohmann::json;

// A text as a JSON string. Printable ASCII without quotes or backslashes, what nearly every name
// and path is, goes out as it is; anything else is escaped by nlohmann/json, which also checks
// its UTF-8 and writes U+FFFD for a byte that does not belong.
void AppendJsonString(std::string& out, std::string_view text) {
    bool plain = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendJsonValue(std::string& out, const ToolValue& value) {
    switch (value.type) {
    case ToolValue::Type::Text:
        AppendJsonString(out, value.text);
        return;
    case ToolValue::Type::Integer: {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value.integer).ptr);
        return;
    }
    case ToolValue::Type::Real:
        // nlohmann/json's own form of a number with a fraction ("72.72", "0.0").
        out += Json(value.real).dump();
        return;
    case ToolValue::Type::Boolean:
        out += value.boolean ? "true" : "false";
        return;
    case ToolValue::Type::Null:
        break;
    }
    out += "null";
}

} // namespace

void AppendJsonObject(std::string& out, const std::vector<const char*>& fields,
                      const std::vector<ToolValue>& values) {
    out += '{';
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        if (i != 0) out += ',';
        AppendJsonString(out, fields[i]);
        out += ':';
        AppendJsonValue(out, values[i]);
    }
    out += '}';
}

void AppendJsonArrayObject(std::string& out, const std::vector<const char*>& fields,
                           const std::vector<ToolValue>& values, bool first) {
    out += first ? "[\n" : ",\n";
    AppendJsonObject(out, fields, values);
}

void AppendJsonArrayEnd(std::string& out, bool any) {
    out += any ? "\n]\n" : "[]\n";
}

void AppendJsonArray(std::string& out, const ToolTable& table) {
    for (size_t i = 0; i < table.rows.size(); ++i)
        AppendJsonArrayObject(out, table.fields, table.rows[i], i == 0);
    AppendJsonArrayEnd(out, !table.rows.empty());
}

} // namespace shelfmap
