#include "print/PrintJob.h"

#include "common/Messages.h"
#include "common/Texts.h"

#include <cstdint>
#include <utility>

namespace shelfmap {
namespace {

constexpr int16_t kStatusRedrawStep = 1;

// The program-wide job: at most one exists at a time.
bool g_jobActive = false;

PrintedFileNotice& FileNotice() {
    static PrintedFileNotice notice;
    return notice;
}

OwnerWindow FocusWindow() {
    PrinterDrivers* drivers = InstalledPrinterDrivers();
    return drivers != nullptr ? drivers->FocusWindow() : nullptr;
}

std::string PrinterErrorText(int code) {
    switch (code) {
    case SP_ERROR:
        return LoadText(TextId::GeneralPrinterError);
    case SP_OUTOFDISK:
        return LoadText(TextId::PrintOutOfDisk);
    case SP_OUTOFMEMORY:
        return LoadText(TextId::PrintOutOfMemory);
    default:
        return {};
    }
}

} // namespace

PrintJob PrintJob::StartJob(const std::string& documentTitle) {
    PrintJob job;
    const auto printer = ReadDefaultPrinter();
    if (!printer) return job;

    if (g_jobActive) {
        ShowMessage(FocusWindow(), LoadText(TextId::PrintJobRunning), LoadText(TextId::PrinterErrorCaption),
                    MB_OK | MB_ICONEXCLAMATION);
        return job;
    }
    g_jobActive = true;
    job.ownsJobSlot_ = true;

    job.status_ = OpenProgress(kStatusRedrawStep);
    PrinterDrivers* drivers = InstalledPrinterDrivers();
    std::unique_ptr<PrintDevice> device = drivers != nullptr ? drivers->CreateDC(*printer) : nullptr;
    if (device == nullptr) {
        ShowMessage(FocusWindow(), "", LoadText(TextId::NoDeviceContext), MB_OK);
        // The abort procedure needs a device context: installing it fails as well.
        ShowMessage(FocusWindow(), LoadText(TextId::NoPrinterProcedure), LoadText(TextId::PrinterErrorCaption), MB_OK);
        job.Release();
        return job;
    }

    const int started = device->StartDoc(documentTitle);
    const DeviceMetrics metrics = device->Metrics();
    job.device_ = std::move(device);
    job.lineHeight_ = metrics.lineHeight;
    job.pageWidth_ = metrics.pageWidth;
    job.pageHeight_ = metrics.pageHeight;
    job.x_ = 0;
    job.y_ = 0;
    if (started != 0) job.AbortProc(started);
    return job;
}

PrintJob::PrintJob(PrintJob&& other) noexcept
    : device_(std::move(other.device_)), status_(std::move(other.status_)), aborted_(other.aborted_),
      failed_(other.failed_), ownsJobSlot_(std::exchange(other.ownsJobSlot_, false)), lineHeight_(other.lineHeight_),
      pageWidth_(other.pageWidth_), pageHeight_(other.pageHeight_), x_(other.x_), y_(other.y_) {}

PrintJob::~PrintJob() {
    EndJob();
}

bool PrintJob::JobActive() {
    return g_jobActive;
}

void PrintJob::SetStatusTitle(const std::string& text) {
    if (IsInert()) return;
    status_->SetTitle(text);
}

int PrintJob::TextWidth(std::string_view text) const {
    if (IsInert() || text.empty()) return 0;
    return device_->TextExtent(text);
}

void PrintJob::WriteText(std::string_view text) {
    if (IsInert()) return;
    const int width = TextWidth(text);
    if (int64_t(x_) + width > pageWidth_) NewLine();
    // Once the user has cancelled, the printing system has abandoned the job: nothing more
    // reaches the paper, though the positions go on as before.
    if (!aborted_) device_->TextOut(x_, y_, text);
    x_ += width;
}

void PrintJob::WriteLine(std::string_view text) {
    WriteText(text);
    NewLine();
}

// The page is ejected as soon as the next line would reach below the printable area, so that
// every line drawn stands whole on its page: waiting until the top of a line lies below the
// bottom would cut the last line of every page, or lose it entirely when the page height is a
// whole number of lines.
void PrintJob::NewLine() {
    if (IsInert()) return;
    x_ = 0;
    y_ += lineHeight_;
    if (int64_t(y_) + lineHeight_ > pageHeight_) NewPage();
}

void PrintJob::NewPage() {
    if (IsInert()) return;
    if (!aborted_) AbortProc(device_->NewFrame());
    x_ = 0;
    y_ = 0;
}

void PrintJob::ReportProgress(int16_t percent) {
    if (IsInert()) return;
    status_->SetPercent(percent);
    aborted_ = !status_->Pump();
}

void PrintJob::EndJob() {
    if (IsInert()) {
        Release();
        return;
    }
    const int ended = device_->EndDoc();
    if (ended != 0) AbortProc(ended);
    // Only a document that is whole is worth looking for; an error has had its box already.
    const std::string file = !failed_ && !aborted_ ? device_->OutputFile() : std::string();
    Release();
    // Once the status dialog has gone.
    if (!file.empty() && FileNotice()) FileNotice()(file);
}

bool PrintJob::AbortProc(int code) {
    if (code != 0 && code != SP_USERABORT) {
        failed_ = true;
        ShowMessage(FocusWindow(), PrinterErrorText(code), LoadText(TextId::PrinterErrorCaption),
                    MB_OK | MB_ICONHAND);
    }
    if (!aborted_ && status_ != nullptr) status_->Pump();
    return !aborted_;
}

void PrintJob::Release() {
    status_.reset();
    device_.reset();
    if (ownsJobSlot_) {
        g_jobActive = false;
        ownsJobSlot_ = false;
    }
}

PrintedFileNotice SetPrintedFileNotice(PrintedFileNotice notice) {
    return std::exchange(FileNotice(), std::move(notice));
}

void ShowPrintedFile(const std::string& path) {
    ShowMessage(FocusWindow(), LoadText(TextId::PrintedTo) + path, LoadText(TextId::PdfPrinterCaption),
                MB_OK | MB_ICONINFORMATION);
}

void PrinterSetup(OwnerWindow owner) {
    const auto printer = ReadDefaultPrinter();
    if (!printer) {
        ShowMessage(owner, LoadText(TextId::NoPrinterConfiguration), LoadText(TextId::ErrorCaption),
                    MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (PrinterDrivers* drivers = InstalledPrinterDrivers()) drivers->DeviceMode(owner, *printer);
}

} // namespace shelfmap
