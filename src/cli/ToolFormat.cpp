/*
 * Turns rows of values into CSV or JSON text appended to a caller's string. AppendToolTable runs a
 * whole table through ToolTableWriter, except a one-row JSON table wanted as a bare object. A
 * caller driving the writer itself calls Row for each row, then End.
 */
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

ToolTableWriter::ToolTableWriter(std::string& out, const std::vector<const char*>& fields, ToolFormat format)
    : out_(out), fields_(fields), format_(format) {
    // Written at construction, so a CSV table without rows still has its header.
    if (format_ == ToolFormat::Csv) AppendCsvHeader(out_, fields_);
}

void ToolTableWriter::Row(const std::vector<ToolValue>& row) {
    switch (format_) {
    case ToolFormat::Lines:
        break;
    case ToolFormat::Csv:
        AppendCsvValues(out_, row);
        break;
    case ToolFormat::Json:
        // The last argument is true only for the first object, as any_ is set after the switch.
        AppendJsonArrayObject(out_, fields_, row, !any_);
        break;
    }
    any_ = true;
}

void ToolTableWriter::End() {
    if (format_ == ToolFormat::Json) AppendJsonArrayEnd(out_, any_);
}

void AppendToolTable(std::string& out, const ToolTable& table, ToolFormat format, bool oneObject) {
    // With no rows or several, oneObject has no effect and JSON gets an array.
    if (format == ToolFormat::Json && oneObject && table.rows.size() == 1) {
        AppendJsonObject(out, table.fields, table.rows.front());
        out += '\n';
        return;
    }
    if (format == ToolFormat::Lines) return;
    ToolTableWriter writer(out, table.fields, format);
    for (const std::vector<ToolValue>& row : table.rows)
        writer.Row(row);
    writer.End();
}

} // namespace shelfmap
