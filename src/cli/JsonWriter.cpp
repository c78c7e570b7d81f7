#include "cli/JsonWriter.h"

#include <nlohmann/json.hpp>

namespace shelfmap {
namespace {

// Keeps the fields in the table's order, which the documentation lists them in.
using Json = nlohmann::ordered_json;

Json JsonValue(const ToolValue& value) {
    switch (value.type) {
    case ToolValue::Type::Text:
        return value.text;
    case ToolValue::Type::Integer:
        return value.integer;
    case ToolValue::Type::Real:
        return value.real;
    case ToolValue::Type::Boolean:
        return value.boolean;
    case ToolValue::Type::Null:
        break;
    }
    return nullptr;
}

} // namespace

void AppendJsonObject(std::string& out, const std::vector<const char*>& fields,
                      const std::vector<ToolValue>& values) {
    Json object = Json::object();
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i)
        object[fields[i]] = JsonValue(values[i]);
    out += object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendJsonArray(std::string& out, const ToolTable& table) {
    if (table.rows.empty()) {
        out += "[]\n";
        return;
    }
    out += "[\n";
    for (size_t i = 0; i < table.rows.size(); ++i) {
        AppendJsonObject(out, table.fields, table.rows[i]);
        out += i + 1 < table.rows.size() ? ",\n" : "\n";
    }
    out += "]\n";
}

} // namespace shelfmap
