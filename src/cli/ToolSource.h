#pragma once
// The disk a scanning command (`add`, `update`) reads: the SOURCE argument set up as a drive,
// the label found for it, and the archive options. Both commands find these the same way, so a
// volume that `add` catalogued is found again by `update` under the same label.

#include "cli/ToolArguments.h"
#include "common/Settings.h"

#include <string>

namespace shelfmap {

// Sets up the drive SOURCE stands for ("a:" of the drive table, or a directory) and makes its
// root current. A directory that is the root of a drive of the table is that drive; any other
// directory becomes a drive of its own, for this run only, at the first free letter. A label
// given with --label is that drive's label. Answers the drive's letter, or 0 with the problem in
// `problem`.
char PrepareSourceDrive(const std::string& source, const std::string& label, std::string& problem);

// The label of the current drive as the tool stores it: the drive's or the file system's label
// (cut to 12 characters), else "[UnLabelled]". False, with the problem, when the disk cannot be
// read.
bool ReadSourceLabel(const std::string& source, std::string& label, std::string& problem);

// The label given with --label (empty when none). Answers an empty text, or the usage problem of
// a label that could not be a volume's.
std::string GivenLabel(const ToolArguments& arguments, std::string& label);

// The scan options: every archive kind unless switched off (--no-zip ...), unlabelled disks
// permitted, quiet reporting.
OptionBlock ScanOptions(const ToolArguments& arguments);

} // namespace shelfmap
