#pragma once
// The printer service: plain text lines on the default printer in its default (fixed-pitch) font,
// from the top left corner of each page's printable area, with no margins of our own. A text that
// does not fit on the rest of the line starts a new line; a text wider than the whole page is
// drawn from the start of a new line and cut by the printer at the right edge, never broken up.
// While a job runs the status dialog (STATUSDLG) shows its progress and offers Cancel.
//
// Every listing and the file print use the same order:
//   auto job = PrintJob::StartJob(documentTitle);
//   job.SetStatusTitle(statusTitle);
//   for each line, while job.NotAborted(): job.ReportProgress(percent); job.WriteLine(line);
//   job.NewPage();   // ejects the last page
//   job.EndJob();
//
// Only one job exists at a time. A start while a job runs (the frame's menu stays usable while the
// status dialog lets events through) is refused: the user is told so and the second caller gets
// an inert job. Whatever a job has to tell the user goes to the installed drivers' Notify
// (print/PrintDevice.h) as it happens, as an Outcome: the core shows no box. An inert job prints nothing: its
// operations do nothing, TextWidth gives 0 and NotAborted stays true, so its caller simply runs to its end. A
// job is inert when there is no default printer (silently), when no device context can be made, and when it
// was refused.
//
// After Cancel nothing more reaches the printer: what was printed before stays, the rest of the
// document is dropped, and the document is still ended.
//
// A printer that writes a file (the PDF printer) leaves the user with nothing in his hands: once
// a job has ended whole, the file notice is told the file's path. The frame installs
// ShowPrintedFile; without a notice nothing is said.

#include "common/Progress.h"
#include "print/PrintDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace shelfmap {

class PrintJob {
public:
    static PrintJob StartJob(const std::string& documentTitle);

    PrintJob(PrintJob&& other) noexcept;
    PrintJob& operator=(PrintJob&&) = delete;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    // Ends the job when its caller has not (an early return or an exception).
    ~PrintJob();

    // The caption of the status dialog.
    void SetStatusTitle(const std::string& text);
    // Width of the text in device units; 0 for an empty text and on an inert job.
    int TextWidth(std::string_view text) const;
    // Draws the text at the current position; when it does not fit on the rest of the line,
    // moves to the next line first.
    void WriteText(std::string_view text);
    // WriteText, then NewLine. An empty text gives an empty line.
    void WriteLine(std::string_view text);
    // To the start of the next line; ejects the page when the next line would not fit on it.
    void NewLine();
    // Ejects the page and moves to the top left corner.
    void NewPage();
    // Shows the percentage in the status dialog and lets waiting events through; this is where
    // a Cancel pressed in the status dialog is taken up.
    void ReportProgress(int16_t percent);
    // True until the user cancels.
    bool NotAborted() const { return !aborted_; }
    // Ends the document and releases everything; the status dialog goes.
    void EndJob();

    bool IsInert() const { return device_ == nullptr; }
    int lineHeight() const { return lineHeight_; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }
    int x() const { return x_; }
    int y() const { return y_; }

    // True while a job other than an inert one exists.
    static bool JobActive();

private:
    PrintJob() = default;
    // The abort procedure: what the printing system calls while it spools, with its code. Tells
    // the user of an error (the printer error box), lets waiting events through and answers whether
    // printing may go on.
    bool AbortProc(int code);
    void Release();

    std::unique_ptr<PrintDevice> device_;
    std::unique_ptr<Progress> status_;
    bool aborted_ = false;
    bool failed_ = false; // the printing system reported an error (the user has been told)
    bool ownsJobSlot_ = false;
    // Positions are kept in int rather than in 16 bits: a sum can never wrap around.
    int lineHeight_ = 0;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int x_ = 0;
    int y_ = 0;
};

// What is done with the path of a file a job has written.
using PrintedFileNotice = std::function<void(const std::string& path)>;
// Installs the notice (an empty function: none); returns the previous one.
PrintedFileNotice SetPrintedFileNotice(PrintedFileNotice notice);
// "The printout was written to the file ..." under "PDF Printer".
Outcome PrintedFileOutcome(const std::string& path);
// The program's notice: PrintedFileOutcome through the drivers' Notify.
void ShowPrintedFile(const std::string& path);

// The Printer Setup command: the set-up of the default printer's driver (DeviceMode); the
// settings chosen there hold for later jobs. Without a default printer it fails with "Unable to
// load printer configuration routine", for the caller to show (print/gui/QtPrinterDrivers.h has
// the desktop's command).
Outcome PrinterSetup();

} // namespace shelfmap
