#pragma once
// Reading a printed PDF back with poppler's tools: the text of each page as pdftotext -layout
// gives it, the words of each page with their boxes (pdftotext -bbox), and a page as a grey image
// (pdftoppm). Positions are in points from the top left corner of the page.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace shelfmap::test {

inline QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// The lines of each page, blanks at their ends removed, trailing empty lines dropped. With the
// character pitch of a fixed-pitch text (in points) the blanks inside a line come out as printed;
// columns then count from the paper's left edge, and leftColumns blanks (the unprinted border)
// are taken off the start of each line.
inline std::vector<QStringList> PdfPages(const QString& pdf, double pitch = 0, int leftColumns = 0) {
    QStringList arguments =
        pitch > 0 ? QStringList{"-fixed", QString::number(pitch)} : QStringList{"-layout"};
    arguments << "-enc"
              << "UTF-8" << pdf << "-";
    const QString text = QString::fromUtf8(RunTool("pdftotext", arguments));
    QStringList pages = text.split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    std::vector<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines;
        for (QString line : page.split('\n')) {
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
            if (line.left(leftColumns).trimmed().isEmpty()) line.remove(0, leftColumns);
            lines << line;
        }
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        result.push_back(lines);
    }
    return result;
}

// Every line of the document, page after page.
inline QStringList PdfLines(const QString& pdf, double pitch = 0, int leftColumns = 0) {
    QStringList lines;
    for (const QStringList& page : PdfPages(pdf, pitch, leftColumns))
        lines << page;
    return lines;
}

struct PdfWord {
    double xMin, yMin, xMax, yMax;
    QString text;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

inline std::vector<PdfPage> PdfWords(const QString& pdf) {
    const QString html = QString::fromUtf8(RunTool("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"}));
    static const QRegularExpression pageOrWord(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    for (auto it = pageOrWord.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (!match.captured(1).isEmpty()) {
            pages.push_back({match.captured(1).toDouble(), match.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back({match.captured(3).toDouble(), match.captured(4).toDouble(),
                                          match.captured(5).toDouble(), match.captured(6).toDouble(),
                                          match.captured(7)});
        }
    }
    return pages;
}

// Page (1 for the first) as a grey image at the resolution given, one pixel per 1/dpi inch.
inline QImage PdfPageImage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    RunTool("pdftoppm", {"-gray", "-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", pdf, prefix});
    return QImage(prefix + ".png").convertToFormat(QImage::Format_Grayscale8);
}

} // namespace shelfmap::test
