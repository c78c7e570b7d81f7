#pragma once
// Handing a disk to programs outside this one before it is read: the labelling batch file that
// gives an unlabelled disk a label, and the user's virus scanner. Both are started as words,
// never through a shell (common/RunAndWait.h), and waited for while the interface stays
// alive; neither looks at the outcome, the caller reads the disk again afterwards.

#include "common/Outcome.h"
#include "common/Settings.h"
#include "platform/CommandLine.h"

#include <functional>
#include <string>

namespace shelfmap {

inline constexpr const char* kLabelBatchCommand = "SHELFDOS.BAT LABEL ";
inline constexpr size_t kLabelCommandMax = 81;

// "SHELFDOS.BAT LABEL " + drive + label: the words SHELFDOS.BAT, LABEL and drive+label, the
// last one word even when the label holds blanks. The label is cut so that the whole line holds
// at most 81 characters.
CommandLine LabelBatchCommand(const std::string& drive, const std::string& label);

// The virus-scan command for a drive: the ExSCAN text with its first "%d" replaced by the drive
// text's first two characters ("a:"), which stay one word; later "%d"s are left as written.
CommandLine VirusScanCommandLine(const std::string& scanCommand, const std::string& drive);

// Runs the labelling batch for the drive and waits for it to end; a start failure comes back as
// RunAndWait gives it, for the caller to show.
Outcome RunLabelBatch(const std::string& drive, const std::string& label);

// When options.virusScan is on: runs the ExSCAN command (default "*", which cannot be started
// and is reported as such) for the drive, waits for it, then calls repaint. Otherwise nothing.
// Answers RunAndWait's outcome (done when nothing was run).
Outcome RunVirusScan(const std::string& drive, const OptionBlock& options,
                     const std::function<void()>& repaint);

} // namespace shelfmap
