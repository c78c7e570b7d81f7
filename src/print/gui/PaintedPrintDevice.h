#pragma once
// A device context of the printer service on Qt: one document painted with a QPainter on a paged
// paint device (the PDF writer or a QPrinter), in the printer's fixed-pitch font. Positions are in
// the device's own units from the top left corner of its printable area; drawing is clipped to
// that area, as a printer cuts what passes its edge.
//
// Pages are begun lazily: an ejected page is followed by a new one only when something is drawn,
// so the last NewPage of a job gives no blank sheet at the end (and no other empty page is ever
// ejected).

#include "print/PrintDevice.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

namespace shelfmap {

// The printer's default font: the desktop's fixed-pitch family at 10 points.
QFont PrinterFont();

// A printed text: UTF-8, or, when it is not valid UTF-8, one character per byte (Latin-1), so that
// bytes of an 8-bit text file still print as characters.
QString PrintedText(std::string_view text);

class PaintedPrintDevice : public PrintDevice {
public:
    int StartDoc(const std::string& title) final;
    DeviceMetrics Metrics() const final;
    int TextExtent(std::string_view text) const final;
    void TextOut(int x, int y, std::string_view text) final;
    int NewFrame() final;
    int EndDoc() final;

protected:
    PaintedPrintDevice();
    virtual QPagedPaintDevice& Device() = 0;
    const QPagedPaintDevice& Device() const { return const_cast<PaintedPrintDevice*>(this)->Device(); }
    // Opens where the document goes, before painting starts; 0 or a spooler code.
    virtual int OpenDocument(const QString& title) = 0;
    // What the printing system has to report after a page or the end: 0 or a spooler code.
    virtual int SpoolStatus() = 0;
    // After the painter has ended the document.
    virtual void CloseDocument() {}

private:
    // Notes an error the printing system reported; the document then goes nowhere any more.
    int Check(int code);
    void BeginPendingPage();
    void ClipToPrintableArea();

    QFont font_;
    QPainter painter_;
    bool painting_ = false;
    bool failed_ = false;
    int unreported_ = 0; // an error met while drawing, reported at the next ejection or the end
    bool pagePending_ = false;
};

} // namespace shelfmap
