#pragma once
// CSV as RFC 4180 writes it: fields separated by commas, records ended by CR LF (the line end the
// RFC names, which spreadsheets and csv readers of every system take), and a field quoted only
// when it holds a comma, a double quote, a CR or an LF, its quotes doubled inside the quotes.
// Bytes go out as they are: a name that is not UTF-8 stays the bytes the catalog holds.

#include "cli/ToolValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

inline constexpr char kCsvLineEnd[] = "\r\n";

// One field, quoted when it has to be.
std::string CsvField(std::string_view text);
// The same appended to out.
void AppendCsvField(std::string& out, std::string_view text);

// Appends one record of fields and its line end.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

// Appends the record of the field names.
void AppendCsvHeader(std::string& out, const std::vector<const char*>& fields);
// Appends one row of values (ToolValueText) as a record and its line end.
void AppendCsvValues(std::string& out, const std::vector<ToolValue>& row);

// The header record of the field names, then one record per row.
void AppendCsvTable(std::string& out, const ToolTable& table);

} // namespace shelfmap
