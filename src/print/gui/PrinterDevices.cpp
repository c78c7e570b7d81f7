#include "print/gui/PrinterDevices.h"

#include "print/PdfFileName.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace shelfmap {

QPageLayout PdfDefaultLayout() {
    const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    const QMarginsF border(kPdfBorderPoints, kPdfBorderPoints, kPdfBorderPoints, kPdfBorderPoints);
    return QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait, border,
                       QPageLayout::Point);
}

QString PdfDefaultDirectory() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

PdfPrintDevice::PdfPrintDevice(const QString& port, const QPageLayout& layout)
    : port_(port), writer_(&file_) {
    writer_.setResolution(kPdfResolution);
    writer_.setPageLayout(layout);
    writer_.setCreator(QStringLiteral("Shelfmap"));
}

int PdfPrintDevice::OpenDocument(const QString& title) {
    writer_.setTitle(title);
    if (PortNamesPdfFile(port_.toStdString())) {
        file_.setFileName(port_);
        return file_.open(QIODevice::WriteOnly | QIODevice::Truncate) ? 0 : SP_ERROR;
    }
    const QString directory = port_.isEmpty() ? PdfDefaultDirectory() : port_;
    if (!QDir().mkpath(directory)) return SP_ERROR;
    const std::string name = title.toStdString();
    for (int attempt = 1; attempt <= kPdfFileNameTries; ++attempt) {
        file_.setFileName(QDir(directory).filePath(QString::fromStdString(PdfFileName(name, attempt))));
        // NewOnly creates the file or fails, in one step: an existing file is never overwritten,
        // not even one that appears between a test and the creation.
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return 0;
        if (!file_.exists()) return SP_ERROR;
    }
    return SP_ERROR;
}

// The writer keeps a page in memory until the next one begins or the document ends and then
// writes it; flushing shows at once whether the file took it.
int PdfPrintDevice::SpoolStatus() {
    if (!file_.isOpen()) return SP_ERROR;
    file_.flush();
    switch (file_.error()) {
    case QFileDevice::NoError:
        return 0;
    case QFileDevice::ResourceError:
        return SP_OUTOFDISK;
    default:
        return SP_ERROR;
    }
}

void PdfPrintDevice::CloseDocument() {
    file_.close();
}

SystemPrintDevice::SystemPrintDevice(const QPrinterInfo& info, const QPageLayout* layout)
    : printer_(info, QPrinter::HighResolution) {
    if (layout != nullptr) printer_.setPageLayout(*layout);
}

int SystemPrintDevice::OpenDocument(const QString& title) {
    printer_.setDocName(title);
    printer_.setCreator(QStringLiteral("Shelfmap"));
    return printer_.isValid() ? 0 : SP_ERROR;
}

int SystemPrintDevice::SpoolStatus() {
    switch (printer_.printerState()) {
    case QPrinter::Error:
        return SP_ERROR;
    case QPrinter::Aborted:
        return SP_USERABORT;
    default:
        return 0;
    }
}

} // namespace shelfmap
