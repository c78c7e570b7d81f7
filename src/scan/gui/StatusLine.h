#pragma once
// The status line of a scan (ScanStatus) on a label of the dialog that runs it. The scan does
// not let the event loop run, so each shown text is painted at once; to keep a verbose scan as
// fast as a quiet one, the label is painted at most every kRepaintInterval milliseconds, always
// with the latest text, and Flush paints whatever is still pending.

#include "archives/ScanStatus.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QString>

#include <string>

namespace shelfmap {

class StatusLine : public ScanStatus {
public:
    static constexpr int kRepaintInterval = 40;

    explicit StatusLine(QLabel* label) : label_(label) {}

    void ShowStatus(const std::string& text) override;
    // Paints the latest text now (the first and the last text of a scan).
    void Flush();
    // Texts shown and texts painted so far (for the benchmark and the tests).
    long Shown() const { return shown_; }
    long Paints() const { return paints_; }
    const std::string& Latest() const { return latest_; }

private:
    QPointer<QLabel> label_;
    std::string latest_;
    bool pending_ = false;
    QElapsedTimer sincePaint_;
    long shown_ = 0;
    long paints_ = 0;
};

} // namespace shelfmap
