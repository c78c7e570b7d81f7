#pragma once
// The progress line of `shelfmap add` on a terminal: how many files and bytes of the disk have
// been catalogued so far, how fast, and the directory being read, on one line of standard error that is
// rewritten in place ("\r") and cleared when the scan ends. It is the scan's ScanStatus, so it
// hears of every file the walker and the archive readers report; it counts (ScanTally) from the
// catalog's new records rather than from the texts, which are meant for a person.
//
// The tool uses it only when standard error is a terminal: in a pipe or a file the rewritten
// line would be a stream of carriage returns. A terminal is not written more than ten times a
// second (kProgressInterval), so a scan of many small files is not slowed by its own report.

#include "archives/ScanStatus.h"
#include "scan/ScanProgress.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

inline constexpr std::chrono::milliseconds kProgressInterval{100};

class TerminalScanStatus final : public ScanStatus {
public:
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    using Directory = std::function<std::string()>;

    // Counts the records the catalog gets from now on. width is the terminal's: the line is kept
    // shorter than it, since a line that wraps cannot be rewritten with "\r".
    TerminalScanStatus(const Catalog& catalog, std::ostream& err, int width, Directory directory,
                       Now now = std::chrono::steady_clock::now);
    ~TerminalScanStatus() override { Clear(); }
    TerminalScanStatus(const TerminalScanStatus&) = delete;
    TerminalScanStatus& operator=(const TerminalScanStatus&) = delete;

    void ShowStatus(const std::string& text) override;
    // Counts the records that catalog gets from now on (the staging catalog of an update).
    void RecordsGoInto(const Catalog& catalog) override;
    // Blanks the line out and puts the cursor back at its start; nothing when nothing is shown.
    void Clear();

    int64_t Files() const { return tally_.Files(); }
    int64_t Bytes() const { return tally_.Bytes(); }

private:
    std::ostream& err_;
    size_t width_;
    Directory directory_;
    Now now_;
    ScanTally tally_;
    std::chrono::steady_clock::time_point start_;
    size_t shown_ = 0; // length of the line on the terminal, 0 when none
    bool everShown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// The text of the line: "shelfmap: " and ScanProgressText ("12 files, 34567 bytes, 120 files/s,
// a:\DOCS"; no rate when filesPerSecond is negative), cut to fit in width - 1 columns.
std::string ProgressLine(int64_t files, int64_t bytes, double filesPerSecond, const std::string& directory,
                         size_t width);

// The columns of the terminal on a file descriptor; 80 when it cannot be told.
int TerminalWidth(int fd);

} // namespace shelfmap
