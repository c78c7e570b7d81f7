#pragma once
// JSON for the tool's records: an object per record, its fields in the table's order, written
// compactly on a line of its own. Text that is more than printable ASCII without quotes and
// backslashes goes through nlohmann/json (Debian's nlohmann-json3-dev: well kept, header-only,
// packaged, and it escapes quotes, backslashes and control characters and checks UTF-8, which
// hand-made escaping easily gets wrong); the rest, nearly every name, is written as it is. JSON text must be
// UTF-8, but names from old disks and archives are often in a DOS code page: every byte that does not belong
// to valid UTF-8 is written as U+FFFD, so the output always parses.

#include "cli/ToolValue.h"

#include <string>
#include <vector>

namespace shelfmap {

// One record as an object, on one line, without a line end.
void AppendJsonObject(std::string& out, const std::vector<const char*>& fields,
                      const std::vector<ToolValue>& values);

// The rows as one array: "[", each object on its own line (commas after all but the last), "]"
// and a line end. No rows give "[]".
void AppendJsonArray(std::string& out, const ToolTable& table);
// The same a row at a time: each object of the array with what goes before it (the array's
// opening for the first), then the array's end once the last one is written (any: whether
// there was one).
void AppendJsonArrayObject(std::string& out, const std::vector<const char*>& fields,
                           const std::vector<ToolValue>& values, bool first);
void AppendJsonArrayEnd(std::string& out, bool any);

} // namespace shelfmap
