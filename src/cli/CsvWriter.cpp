#include "cli/CsvWriter.h"

namespace shelfmap {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    field += '"';
    return field;
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += ',';
        out += CsvField(fields[i]);
    }
    out += kCsvLineEnd;
}

void AppendCsvTable(std::string& out, const ToolTable& table) {
    AppendCsvRecord(out, std::vector<std::string>(table.fields.begin(), table.fields.end()));
    std::vector<std::string> fields;
    for (const std::vector<ToolValue>& row : table.rows) {
        fields.clear();
        for (const ToolValue& value : row)
            fields.push_back(ToolValueText(value));
        AppendCsvRecord(out, fields);
    }
}

} // namespace shelfmap
