/*
 * Builds the command lines for the labelling batch and the virus scanner, and hands each to
 * RunAndWait, whose outcome goes back to the caller unchanged.
 */
#include "scan/LabelAndScan.h"

#include "common/RunAndWait.h"

namespace shelfmap {

CommandLine LabelBatchCommand(const std::string& drive, const std::string& label) {
    const std::string prefix = kLabelBatchCommand; // "SHELFDOS.BAT LABEL "
    std::string word = drive + label;
    // The prefix takes 19 characters, which leaves 62 for drive and label together; a longer word
    // loses the end of the label.
    if (word.size() > kLabelCommandMax - prefix.size()) word.resize(kLabelCommandMax - prefix.size());
    // Append adds the blank that ends the prefix; the drive and label stay one word.
    CommandLine command(prefix.substr(0, prefix.size() - 1));
    command.Append(word);
    return command;
}

CommandLine VirusScanCommandLine(const std::string& scanCommand, const std::string& drive) {
    CommandLine command(scanCommand);
    command.ReplaceFirst("%d", drive.substr(0, 2));
    return command;
}

Outcome RunLabelBatch(const std::string& drive, const std::string& label) {
    return RunAndWait(LabelBatchCommand(drive, label));
}

Outcome RunVirusScan(const std::string& drive, const OptionBlock& options,
                     const std::function<void()>& repaint) {
    if (!options.virusScan) return Outcome::Success();
    Outcome scanned = RunAndWait(VirusScanCommandLine(VirusScanCommand(), drive));
    // Called after a failed start too, but not when the scan is switched off; an empty function is
    // allowed.
    if (repaint) repaint();
    return scanned;
}

} // namespace shelfmap
