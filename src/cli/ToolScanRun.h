#pragma once
// A scan run by the tool (`add`, `update`): quiet into a pipe or a file, and with the progress
// line on a terminal, cleared before any message and when the scan ends.

#include "archives/ScanStatus.h"
#include "cli/ToolCommands.h"

#include <functional>

namespace shelfmap {

// Calls scan with the status the scan is to report to; the progress counts the records catalog
// gets (or the catalog the scan says its records go into).
void RunToolScan(ToolContext& context, const Catalog& catalog, const std::function<void(ScanStatus&)>& scan);

} // namespace shelfmap
