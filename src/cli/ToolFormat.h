#pragma once
// The output formats of the listing commands (--format): the listing lines the windows copy,
// CSV or JSON. See docs/cli-formats.md for the fields of each command.

#include "cli/ToolValue.h"

#include <string>

namespace shelfmap {

enum class ToolFormat { Lines, Csv, Json };

// "lines", "csv" or "json" (exactly so, in lower case). False for anything else.
bool ParseToolFormat(const std::string& text, ToolFormat& format);

// Appends the table as CSV (header and records) or as a JSON array. A table that stands for one
// object (the statistics) is written in JSON as that object alone, in CSV as a header and one
// record. Lines is not a format of tables: nothing is appended.
void AppendToolTable(std::string& out, const ToolTable& table, ToolFormat format, bool oneObject = false);

// Writes a table of many rows as CSV or JSON one row at a time into out, which the caller may
// empty between rows (to write it out in blocks): the same text AppendToolTable makes of the
// whole table, without holding the table. Call End after the last row.
class ToolTableWriter {
public:
    ToolTableWriter(std::string& out, const std::vector<const char*>& fields, ToolFormat format);
    void Row(const std::vector<ToolValue>& row);
    void End();

private:
    std::string& out_;
    const std::vector<const char*>& fields_;
    ToolFormat format_;
    bool any_ = false;
};

} // namespace shelfmap
