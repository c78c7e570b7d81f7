/*
 * Builds CSV fields, records and whole tables by appending to a string the caller owns, without
 * clearing it first. Text goes through AppendCsvField, which alone decides on quoting; the record
 * functions put commas between fields and end with the line end.
 */
#include "cli/CsvWriter.h"

namespace shelfmap {

namespace {

// Whether the field must be quoted; one look at each byte (find_first_of looks each one up in the
// set of four).
bool NeedsQuotes(std::string_view text) {
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

} // namespace

void AppendCsvField(std::string& out, std::string_view text) {
    // Text that needs no quotes, the empty text included, is appended unchanged.
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        // Doubled so that a reader does not take it for the closing quote: say "hi" becomes "say
        // ""hi""".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string CsvField(std::string_view text) {
    std::string field;
    AppendCsvField(field, text);
    return field;
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        // The comma goes before each field but the first, so none trails.
        if (i != 0) out += ',';
        AppendCsvField(out, fields[i]);
    }
    out += kCsvLineEnd;
}

void AppendCsvHeader(std::string& out, const std::vector<const char*>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out += ',';
        AppendCsvField(out, fields[i]);
    }
    out += kCsvLineEnd;
}

void AppendCsvValues(std::string& out, const std::vector<ToolValue>& row) {
    for (size_t i = 0; i < row.size(); ++i) {
        if (i != 0) out += ',';
        if (row[i].type == ToolValue::Type::Text) {
            AppendCsvField(out, row[i].text);
        } else {
            // Numbers, true and false never need quotes.
            AppendToolValueText(out, row[i]);
        }
    }
    out += kCsvLineEnd;
}

void AppendCsvTable(std::string& out, const ToolTable& table) {
    AppendCsvHeader(out, table.fields);
    for (const std::vector<ToolValue>& row : table.rows)
        AppendCsvValues(out, row);
}

} // namespace shelfmap
