#include "print/PrintJob.h"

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

// Tells the user at once, through the desktop's drivers; without drivers there is nobody to tell.
void Tell(const Outcome& notice) {
    if (PrinterDrivers* drivers = InstalledPrinterDrivers()) drivers->Notify(notice);
}

Outcome PrinterError(std::string text, OutcomeTone tone) {
    return Outcome::Failure(std::move(text), LoadText(TextId::PrinterErrorCaption), tone);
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
        Tell(PrinterError(LoadText(TextId::PrintJobRunning), OutcomeTone::Warning));
        return job;
    }
    g_jobActive = true;
    job.ownsJobSlot_ = true;

    job.status_ = OpenProgress(kStatusRedrawStep);
    PrinterDrivers* drivers = InstalledPrinterDrivers();
    std::unique_ptr<PrintDevice> device = drivers != nullptr ? drivers->CreateDC(*printer) : nullptr;
    if (device == nullptr) {
        Tell(Outcome::Failure("", LoadText(TextId::NoDeviceContext), OutcomeTone::Plain));
        // The abort procedure needs a device context: installing it fails as well.
        Tell(PrinterError(LoadText(TextId::NoPrinterProcedure), OutcomeTone::Plain));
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
      failed_(other.failed_), ownsJobSlot_(std::exchange(other.ownsJobSlot_, false)),
      lineHeight_(other.lineHeight_), pageWidth_(other.pageWidth_), pageHeight_(other.pageHeight_),
      x_(other.x_), y_(other.y_) {}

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
    // Only a document that is whole is worth looking for; an error has been told already.
    const std::string file = !failed_ && !aborted_ ? device_->OutputFile() : std::string();
    Release();
    // Once the status dialog has gone.
    if (!file.empty() && FileNotice()) FileNotice()(file);
}

bool PrintJob::AbortProc(int code) {
    if (code != 0 && code != SP_USERABORT) {
        failed_ = true;
        Tell(PrinterError(PrinterErrorText(code), OutcomeTone::Error));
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

Outcome PrintedFileOutcome(const std::string& path) {
    return Outcome::Success(LoadText(TextId::PrintedTo) + path, LoadText(TextId::PdfPrinterCaption));
}

void ShowPrintedFile(const std::string& path) {
    Tell(PrintedFileOutcome(path));
}

Outcome PrinterSetup() {
    const auto printer = ReadDefaultPrinter();
    if (!printer)
        return Outcome::Failure(LoadText(TextId::NoPrinterConfiguration), LoadText(TextId::ErrorCaption),
                                OutcomeTone::Warning);
    if (PrinterDrivers* drivers = InstalledPrinterDrivers()) drivers->DeviceMode(*printer);
    return Outcome::Success();
}

} // namespace shelfmap
