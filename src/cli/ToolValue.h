#pragma once
// One value of a record the tool writes as CSV or JSON. The type decides how JSON shows it (a
// string, a number, true/false or null); CSV writes every value as text.

#include <cstdint>
#include <string>
#include <vector>

namespace shelfmap {

struct ToolValue {
    enum class Type { Text, Integer, Real, Boolean, Null };
    Type type = Type::Null;
    std::string text;
    int64_t integer = 0;
    double real = 0;
    bool boolean = false;

    static ToolValue OfText(std::string value) { return {Type::Text, std::move(value), 0, 0, false}; }
    static ToolValue OfInteger(int64_t value) { return {Type::Integer, {}, value, 0, false}; }
    static ToolValue OfReal(double value) { return {Type::Real, {}, 0, value, false}; }
    static ToolValue OfBoolean(bool value) { return {Type::Boolean, {}, 0, 0, value}; }
    static ToolValue OfNull() { return {}; }
};

// The value as one CSV field's text before quoting: text as it is, integers in decimal, reals in
// the shortest decimal that reads back the same (72.72), true/false, and nothing for null.
std::string ToolValueText(const ToolValue& value);
// The same appended to out, for writers of many records.
void AppendToolValueText(std::string& out, const ToolValue& value);

// Records of one kind: the field names once, then each record's values in the same order.
struct ToolTable {
    std::vector<const char*> fields;
    std::vector<std::vector<ToolValue>> rows;
};

} // namespace shelfmap
