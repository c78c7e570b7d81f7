#include "print/gui/PaintedPrintDevice.h"

#include "common/ListingLine.h"
#include "common/NameFold.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace shelfmap {

QFont PrinterFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setPointSize(10);
    return font;
}

QString PrintedText(std::string_view text) {
    const QByteArrayView bytes(text.data(), qsizetype(text.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    return decoded;
}

PaintedPrintDevice::PaintedPrintDevice() : font_(PrinterFont()) {}

int PaintedPrintDevice::StartDoc(const std::string& title) {
    const int opened = OpenDocument(QString::fromStdString(title));
    if (opened != 0) {
        failed_ = true;
        return opened;
    }
    if (!painter_.begin(&Device())) {
        failed_ = true;
        return SP_ERROR;
    }
    painting_ = true;
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    ClipToPrintableArea();
    return 0;
}

DeviceMetrics PaintedPrintDevice::Metrics() const {
    const QFontMetrics metrics(font_, &Device());
    DeviceMetrics result;
    result.lineHeight = metrics.height() + std::max(0, metrics.leading());
    result.pageWidth = Device().width();
    result.pageHeight = Device().height();
    return result;
}

// A line beyond ASCII is laid out on the font's column grid (common/ListingLine.h DisplayWidth):
// a Chinese or Japanese character comes from a fallback font whose glyphs are not exactly two
// columns wide, and drawn as one run it would move every column behind it.
int PaintedPrintDevice::TextExtent(std::string_view text) const {
    const QFontMetrics metrics(font_, &Device());
    if (IsAscii(text)) return metrics.horizontalAdvance(PrintedText(text));
    return static_cast<int>(DisplayWidth(text)) * metrics.horizontalAdvance(QLatin1Char(' '));
}

void PaintedPrintDevice::TextOut(int x, int y, std::string_view text) {
    if (!painting_ || failed_) return;
    BeginPendingPage();
    if (failed_) return;
    const int baseline = y + painter_.fontMetrics().ascent();
    if (IsAscii(text)) {
        painter_.drawText(x, baseline, PrintedText(text));
        return;
    }
    const int column = painter_.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    int at = x;
    for (const ColumnCharacter& character : ColumnCharacters(text)) {
        painter_.drawText(at, baseline, PrintedText(text.substr(character.offset, character.bytes)));
        at += static_cast<int>(character.columns) * column;
    }
}

int PaintedPrintDevice::NewFrame() {
    if (!painting_ || failed_) return std::exchange(unreported_, 0);
    // Ejecting a page with nothing on it since the last ejection gives no further sheet.
    pagePending_ = true;
    return Check(SpoolStatus());
}

int PaintedPrintDevice::EndDoc() {
    int code = std::exchange(unreported_, 0);
    if (painting_) {
        const bool ended = painter_.end();
        painting_ = false;
        if (!failed_) {
            const int status = SpoolStatus();
            code = Check(status != 0 || ended ? status : SP_ERROR);
        }
    }
    CloseDocument();
    return code;
}

int PaintedPrintDevice::Check(int code) {
    if (code != 0 && code != SP_USERABORT) failed_ = true;
    return code;
}

void PaintedPrintDevice::BeginPendingPage() {
    if (!pagePending_) return;
    pagePending_ = false;
    if (Device().newPage()) {
        ClipToPrintableArea();
        return;
    }
    // Told at the next ejection or at the end, where the printing system reports its errors.
    failed_ = true;
    const int status = SpoolStatus();
    unreported_ = status != 0 ? status : SP_ERROR;
}

void PaintedPrintDevice::ClipToPrintableArea() {
    painter_.setClipRect(0, 0, Device().width(), Device().height());
}

} // namespace shelfmap
