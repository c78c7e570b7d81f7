#pragma once
// The two kinds of printer the program prints on: the PDF printer (a QPdfWriter writing a file)
// and a printer of the system (a QPrinter on a CUPS queue).

#include "print/gui/PaintedPrintDevice.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace shelfmap {

// The PDF printer's resolution (device units per inch).
inline constexpr int kPdfResolution = 1200;
// The PDF printer's unprintable border, as a laser printer has one: a quarter inch on each side.
inline constexpr double kPdfBorderPoints = 18.0;

// The PDF printer's page before any set-up: A4, or Letter where the locale measures in inches.
QPageLayout PdfDefaultLayout();

// The directory of the PDF printer's default port: the user's documents directory.
QString PdfDefaultDirectory();

// Writes the document to the port: a file ending in ".pdf" (written anew), or a directory (created
// when missing; an empty port means the documents directory) in which a new file named after
// the document title is made, never overwriting one.
class PdfPrintDevice final : public PaintedPrintDevice {
public:
    PdfPrintDevice(const QString& port, const QPageLayout& layout);
    // The file the document went to (empty until the document has started).
    QString FileName() const { return file_.fileName(); }
    std::string OutputFile() const override { return FileName().toStdString(); }

protected:
    QPagedPaintDevice& Device() override { return writer_; }
    int OpenDocument(const QString& title) override;
    int SpoolStatus() override;
    void CloseDocument() override;

private:
    QString port_;
    QFile file_;
    QPdfWriter writer_;
};

// A printer of the system; the job goes to its queue when the document ends.
class SystemPrintDevice final : public PaintedPrintDevice {
public:
    SystemPrintDevice(const QPrinterInfo& info, const QPageLayout* layout);

protected:
    QPagedPaintDevice& Device() override { return printer_; }
    int OpenDocument(const QString& title) override;
    int SpoolStatus() override;

private:
    QPrinter printer_;
};

} // namespace shelfmap
