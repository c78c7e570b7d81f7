#include "cli/ToolFormat.h"

#include "cli/CsvWriter.h"
#include "cli/JsonWriter.h"

namespace shelfmap {

bool ParseToolFormat(const std::string& text, ToolFormat& format) {
    if (text == "lines") {
        format = ToolFormat::Lines;
    } else if (text == "csv") {
        format = ToolFormat::Csv;
    } else if (text == "json") {
        format = ToolFormat::Json;
    } else {
        return false;
    }
    return true;
}

void AppendToolTable(std::string& out, const ToolTable& table, ToolFormat format, bool oneObject) {
    switch (format) {
    case ToolFormat::Lines:
        break;
    case ToolFormat::Csv:
        AppendCsvTable(out, table);
        break;
    case ToolFormat::Json:
        if (oneObject && table.rows.size() == 1) {
            AppendJsonObject(out, table.fields, table.rows.front());
            out += '\n';
        } else {
            AppendJsonArray(out, table);
        }
        break;
    }
}

} // namespace shelfmap
