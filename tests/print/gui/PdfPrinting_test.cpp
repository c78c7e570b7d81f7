// The printer service printing on the PDF printer, read back with poppler's tools: the lines and
// their order, the right edge and the bottom of the printable area, the status dialog and Cancel,
// the new-file naming, errors of the printing system and the jobs that print nothing, and the
// file a whole job wrote, named to the user.
#include "common/gui/ProgressDialog.h"
#include "platform/ProgramDirectory.h"
#include "print/ListingPrint.h"
#include "print/PrintJob.h"
#include "print/gui/PdfReading.h"
#include "print/gui/QtPrinterDrivers.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"
#include "support/gui/QtTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <memory>
#include <optional>

using namespace shelfmap;
using test::PdfWord;
using test::PdfWords;

namespace {

constexpr double kBorder = 36.0; // points: the margins the tests set up for the page

QPageLayout TestPage(double rightMargin = kBorder) {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kBorder, kBorder, rightMargin, kBorder), QPageLayout::Point);
}

// The status dialogs on screen.
QList<ProgressDialog*> StatusDialogs() {
    QList<ProgressDialog*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ProgressDialog*>(widget); dialog != nullptr && dialog->isVisible())
            dialogs << dialog;
    return dialogs;
}

QString Repeat(char c, int count) {
    return QString(count, QChar(c));
}

} // namespace

class PdfPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::UseQtTestFailureHook(); }

    void init() {
        test::TempHome::Enter();
        frame = std::make_unique<QWidget>();
        frame->resize(640, 480);
        frame->show();
        progressFactory = std::make_unique<ProgressDialogFactory>(frame.get());
        previousFactory = SetProgressFactory(progressFactory.get());
        previousDrivers = SetPrinterDrivers(&drivers);
        messages = std::make_unique<test::ScriptedMessages>();
        previousMessages = SetMessageService(messages.get());
        outDir = QString::fromStdString(test::TempHome::MakeDir("out").string());
        pdf = QDir(outDir).filePath("out.pdf");
        UseDevice("PDF,PDF," + pdf);
        UsePage(TestPage());
        previousNotice = SetPrintedFileNotice([this](const std::string& path) { told.push_back(path); });
        pitch = MeasurePitch();
        told.clear();
    }

    void cleanup() {
        SetPrintedFileNotice(previousNotice);
        SetPrinterSetupDialog({});
        SetMessageService(previousMessages);
        messages.reset();
        SetPrinterDrivers(previousDrivers);
        SetProgressFactory(previousFactory);
        progressFactory.reset();
        frame.reset();
        test::TempHome::Leave();
    }

    void linesComeOutInOrder() {
        auto job = PrintJob::StartJob("Lines");
        job.WriteLine("Shelfmap Catalog Listing :- C:\\CATS\\MINE.CAT");
        job.WriteLine("");
        job.WriteText("Volnum");
        job.WriteText("  ");
        job.WriteLine("Volume Name");
        job.WriteLine("    1   DISK1         1457664");
        job.WriteLine("Grüße, naïve café");
        job.NewPage();
        job.EndJob();
        const std::vector<QStringList> pages = PrintedPages(pdf);
        QCOMPARE(pages.size(), size_t(1));
        QCOMPARE(pages[0],
                 QStringList({"Shelfmap Catalog Listing :- C:\\CATS\\MINE.CAT", "", "Volnum  Volume Name",
                              "    1   DISK1         1457664", "Grüße, naïve café"}));
    }

    // x + width equal to the page width stays on the line, one device unit more goes to the next.
    // The texts are built from pieces whose measured widths add up to exactly the page width or
    // one unit more: a run of A, pairs BB and single Cs, the last piece a C.
    void aTextEndingAtThePageWidthStaysOneUnitMoreWraps() {
        std::optional<Pieces> fits, passes;
        for (double right = kBorder; right < kBorder + 60 && !(fits && passes); right += 1) {
            UsePage(TestPage(right));
            const Widths widths = Measure();
            fits = FindPieces(widths, widths.page);
            passes = FindPieces(widths, widths.page + 1);
        }
        QVERIFY2(fits && passes, "no right margin gave texts that end exactly at the page edge");

        Print(*fits);
        QStringList lines = Printed(pdf);
        QCOMPARE(lines, QStringList({fits->Line(), "next"}));

        Print(*passes);
        lines = Printed(pdf);
        QString first = passes->Line();
        first.chop(1);
        QCOMPARE(lines, QStringList({first, "C", "next"}));
    }

    // A text wider than the page starts on a new line and is cut at the printable area's right
    // edge; the next text goes to the line after it.
    void aTextWiderThanThePageStartsANewLineAndIsCut() {
        int pageWidth = 0;
        int lineHeight = 0;
        {
            auto job = PrintJob::StartJob("Wide");
            pageWidth = job.pageWidth();
            lineHeight = job.lineHeight();
            job.WriteText("start");
            job.WriteText(std::string(200, 'W'));
            job.WriteText("after");
            job.NewPage();
            job.EndJob();
        }
        const auto pages = PdfWords(pdf);
        QCOMPARE(pages.size(), size_t(1));
        const auto& words = pages[0].words;
        QCOMPARE(words.size(), size_t(3));
        QCOMPARE(words[0].text, QStringLiteral("start"));
        QVERIFY(words[1].text.startsWith("WWWW"));
        QCOMPARE(words[2].text, QStringLiteral("after"));
        const double line = lineHeight * 72.0 / 1200;
        QVERIFY(qAbs(words[1].xMin - kBorder) < 0.5);
        QVERIFY(qAbs((words[1].yMin - words[0].yMin) - line) < 0.1);
        QVERIFY(qAbs((words[2].yMin - words[1].yMin) - line) < 0.1);

        // On paper nothing of it passes the right edge of the printable area.
        const int dpi = 72;
        const QImage image = test::PdfPageImage(pdf, 1, dpi);
        const double edge = kBorder + pageWidth * 72.0 / 1200;
        const int top = int(words[1].yMin) + 1, bottom = int(words[1].yMax) - 1;
        int inkInside = 0, inkOutside = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) > 128) continue;
                if (x < edge - 1)
                    ++inkInside;
                else if (x > edge + 1)
                    ++inkOutside;
            }
        QVERIFY(inkInside > 0);
        QCOMPARE(inkOutside, 0);
    }

    // Many lines: every page takes as many whole lines as fit, the first one at the top of the
    // printable area, the last one ending above its bottom; no line is lost or cut. The lines fill
    // exactly three pages, so the last NewPage follows an ejection: it must not add a blank sheet.
    void manyLinesFillWholePagesEachStartingAtTheTop() {
        int perPage = 0;
        int count = 0;
        double pageHeightPoints = 0;
        {
            auto job = PrintJob::StartJob("Many");
            perPage = job.pageHeight() / job.lineHeight();
            count = 3 * perPage;
            pageHeightPoints = job.pageHeight() * 72.0 / 1200;
            for (int line = 1; line <= count; ++line) {
                job.ReportProgress(int16_t(line * 100 / count));
                job.WriteLine(QStringLiteral("Line %1").arg(line, 3, 10, QChar('0')).toStdString());
            }
            job.NewPage();
            job.EndJob();
        }
        QVERIFY(perPage > 10);
        const auto pages = PdfWords(pdf);
        QCOMPARE(int(pages.size()), 3);
        int expected = 1;
        for (const auto& page : pages) {
            QCOMPARE(int(page.words.size()), 2 * perPage); // "Line" and its number
            QCOMPARE(page.words[1].text.toInt(), expected);
            QVERIFY2(qAbs(page.words[0].yMin - kBorder) < 1.0,
                     qPrintable(QString::number(page.words[0].yMin)));
            QCOMPARE(page.words[0].xMin, kBorder);
            QVERIFY(page.words.back().yMax <= kBorder + pageHeightPoints);
            for (size_t i = 1; i < page.words.size(); i += 2)
                QCOMPARE(page.words[i].text.toInt(), expected++);
        }
        QCOMPARE(expected, count + 1);
    }

    void theStatusDialogShowsWhileTheJobRuns() {
        QVERIFY(StatusDialogs().isEmpty());
        auto job = PrintJob::StartJob("Status");
        job.SetStatusTitle("Printing Catalog ...");
        QCOMPARE(StatusDialogs().size(), 1);
        QCOMPARE(StatusDialogs()[0]->windowTitle(), QStringLiteral("Printing Catalog ..."));
        QCOMPARE(StatusDialogs()[0]->parentWidget(), frame.get());
        job.ReportProgress(40);
        QCOMPARE(StatusDialogs()[0]->percent(), int16_t(40));
        job.EndJob();
        QVERIFY(StatusDialogs().isEmpty());
    }

    // Cancel pressed in the status dialog while the lines print: the next progress report takes
    // it up, nothing more is printed, and the document still ends as a whole PDF.
    void cancelInTheMiddleStopsThePrinting() {
        const int count = 100;
        int written = 0;
        {
            auto job = PrintJob::StartJob("Cancelled");
            // Events run at every report, however fast the lines go.
            StatusDialogs().at(0)->SetPumpInterval(std::chrono::milliseconds(0));
            for (int line = 0; line < count && job.NotAborted(); ++line) {
                if (line == 40) {
                    QTimer::singleShot(0, [] {
                        const auto dialogs = StatusDialogs();
                        if (dialogs.size() == 1)
                            dialogs[0]->ControlAs<QPushButton>(ProgressDialog::kCancelId)->click();
                    });
                }
                job.ReportProgress(int16_t((line + 1) * 100 / count));
                job.WriteLine("Row " + std::to_string(line));
                ++written;
            }
            QVERIFY(!job.NotAborted());
            job.WriteLine("End of Report");
            job.NewPage();
            job.EndJob();
            QVERIFY(StatusDialogs().isEmpty());
            QVERIFY(!PrintJob::JobActive());
        }
        QVERIFY(written > 40 && written < count);
        QVERIFY(told.empty()); // a cancelled document is not worth looking for
        QStringList expected;
        for (int line = 0; line < written - 1; ++line)
            expected << QStringLiteral("Row %1").arg(line);
        QCOMPARE(Printed(pdf), expected);
    }

    void aListingPrintsItsHeadRowsAndTail() {
        ListingPrint listing;
        listing.documentTitle = "Shelfmap Catalog Listing";
        listing.statusTitle = "Printing Catalog ...";
        listing.headLines = {"Shelfmap Catalog Listing :- New Catalog", "", "Volnum  Volume Name", ""};
        listing.rowCount = 3;
        listing.rowLine = [](size_t row) {
            return "    " + std::to_string(row + 1) + "   DISK" + std::to_string(row + 1);
        };
        listing.tailLines = {"", "End of Report"};
        PrintListing(listing);
        QCOMPARE(Printed(pdf),
                 QStringList({"Shelfmap Catalog Listing :- New Catalog", "", "Volnum  Volume Name", "",
                              "    1   DISK1", "    2   DISK2", "    3   DISK3", "", "End of Report"}));
    }

    // A directory as the port: every job writes a new file named after its title, never one
    // that exists.
    void eachJobInADirectoryWritesANewFile() {
        const QString dir = QDir(outDir).filePath("listings");
        UseDevice("PDF,PDF," + dir);
        QDir().mkpath(dir);
        QFile existing(QDir(dir).filePath("Shelfmap Disk Listing.pdf"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        for (const char* text : {"first", "second"}) {
            auto job = PrintJob::StartJob("Shelfmap Disk Listing");
            job.WriteLine(text);
            job.NewPage();
            job.EndJob();
        }
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("mine"));
        QCOMPARE(Printed(QDir(dir).filePath("Shelfmap Disk Listing (2).pdf")), QStringList({"first"}));
        QCOMPARE(Printed(QDir(dir).filePath("Shelfmap Disk Listing (3).pdf")), QStringList({"second"}));
    }

    void aFullDiskShowsThePrinterErrorBox() {
        if (!QFile::exists("/dev/full")) QSKIP("no /dev/full here");
        // /dev/full, named through a link ending in .pdf: every write fails for want of space.
        const QString link = QDir(outDir).filePath("full.pdf");
        QVERIFY(QFile::link("/dev/full", link));
        UseDevice("PDF,PDF," + link);
        messages->Answer(IDOK);
        auto job = PrintJob::StartJob("Full");
        for (int line = 0; line < 300; ++line)
            job.WriteLine(std::string(60, 'x'));
        job.NewPage();
        job.EndJob();
        QCOMPARE(messages->Boxes().size(), size_t(1));
        QCOMPARE(messages->Boxes()[0].text, std::string("Insufficient disk space for printing"));
        QCOMPARE(messages->Boxes()[0].caption, std::string("Printer Error"));
        QCOMPARE(messages->Boxes()[0].style, MB_OK | MB_ICONHAND);
        QVERIFY(told.empty());
    }

    void theFileOfAWholeJobIsNamed_data() {
        QTest::addColumn<QString>("port"); // relative to the output directory
        QTest::addColumn<QString>("file");
        QTest::newRow("file port") << "out.pdf"
                                   << "out.pdf";
        QTest::newRow("directory port") << "listings"
                                        << "listings/Shelfmap Disk Listing.pdf";
    }
    void theFileOfAWholeJobIsNamed() {
        QFETCH(QString, port);
        QFETCH(QString, file);
        UseDevice("PDF,PDF," + QDir(outDir).filePath(port));
        auto job = PrintJob::StartJob("Shelfmap Disk Listing");
        job.WriteLine("line");
        job.NewPage();
        QVERIFY(told.empty());
        job.EndJob();
        QCOMPARE(told.size(), size_t(1));
        QCOMPARE(QString::fromStdString(told[0]), QDir(outDir).filePath(file));
        QCOMPARE(Printed(QDir(outDir).filePath(file)), QStringList{"line"});
    }

    void theProgramsNoticeIsABoxNamingTheFile() {
        messages->Answer(IDOK);
        ShowPrintedFile("/home/me/Documents/Shelfmap Catalog Listing.pdf");
        QCOMPARE(messages->Boxes().size(), size_t(1));
        QCOMPARE(messages->Boxes()[0].text,
                 std::string(
                     "The printout was written to the file /home/me/Documents/Shelfmap Catalog Listing.pdf"));
        QCOMPARE(messages->Boxes()[0].caption, std::string("PDF Printer"));
        QCOMPARE(messages->Boxes()[0].style, MB_OK | MB_ICONINFORMATION);
    }

    void withoutAPrinterNothingHappens_data() {
        QTest::addColumn<QString>("device");
        QTest::newRow("NONE") << "NONE";
        QTest::newRow("two fields") << "PDF,PDF";
        QTest::newRow("empty") << "";
    }
    void withoutAPrinterNothingHappens() {
        QFETCH(QString, device);
        UseDevice(device);
        auto job = PrintJob::StartJob("Nothing");
        QVERIFY(job.IsInert());
        QVERIFY(StatusDialogs().isEmpty());
        job.SetStatusTitle("Printing...");
        QCOMPARE(job.TextWidth("text"), 0);
        job.WriteLine("text");
        job.ReportProgress(100);
        QVERIFY(job.NotAborted());
        job.NewPage();
        job.EndJob();
        QVERIFY(messages->Boxes().empty());
        QCOMPARE(QDir(outDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void anUnknownDriverGivesNoDeviceContext() {
        UseDevice("HP LaserJet III,HPPCL5A,LPT1:");
        messages->Answer({IDOK, IDOK});
        auto job = PrintJob::StartJob("Unknown");
        QVERIFY(job.IsInert());
        QCOMPARE(messages->Boxes().size(), size_t(2));
        QCOMPARE(messages->Boxes()[0].caption, std::string("No Device Context Available"));
        QCOMPARE(messages->Boxes()[1].text, std::string("Unable to install printer procedure"));
        QVERIFY(StatusDialogs().isEmpty());
    }

private:
    struct Widths {
        int page = 0;
        std::vector<int> runA; // runA[n]: width of n As
        int pairB = 0, singleC = 0;
    };
    struct Pieces {
        int a = 0, pairs = 0, singles = 0;
        QString Line() const { return Repeat('A', a) + Repeat('B', 2 * pairs) + Repeat('C', singles); }
    };

    // The text of each page as printed, from the left edge of the printable area.
    std::vector<QStringList> PrintedPages(const QString& file) const {
        return test::PdfPages(file, pitch, qRound(kBorder / pitch));
    }
    QStringList Printed(const QString& file) const {
        QStringList lines;
        for (const QStringList& page : PrintedPages(file))
            lines << page;
        return lines;
    }

    // The character pitch of the printer font, in points; the measuring job's file is removed.
    double MeasurePitch() {
        auto job = PrintJob::StartJob("Pitch");
        const double width = job.TextWidth(std::string(100, 'M')) / 100.0 * 72.0 / 1200;
        job.EndJob();
        QFile::remove(pdf);
        return width;
    }

    Widths Measure() {
        auto job = PrintJob::StartJob("Measure");
        Widths widths;
        widths.page = job.pageWidth();
        widths.pairB = job.TextWidth("BB");
        widths.singleC = job.TextWidth("C");
        for (int n = 0; n * widths.singleC <= widths.page + widths.singleC; ++n)
            widths.runA.push_back(job.TextWidth(std::string(size_t(n), 'A')));
        job.EndJob();
        return widths;
    }

    static std::optional<Pieces> FindPieces(const Widths& widths, int target) {
        for (int a = 0; a < int(widths.runA.size()); ++a)
            for (int pairs = 0; widths.runA[size_t(a)] + pairs * widths.pairB < target; ++pairs) {
                const int rest = target - widths.runA[size_t(a)] - pairs * widths.pairB;
                if (rest > 0 && rest % widths.singleC == 0) return Pieces{a, pairs, rest / widths.singleC};
            }
        return std::nullopt;
    }

    void Print(const Pieces& pieces) {
        auto job = PrintJob::StartJob("Edge");
        job.WriteText(std::string(size_t(pieces.a), 'A'));
        for (int i = 0; i < pieces.pairs; ++i)
            job.WriteText("BB");
        for (int i = 0; i < pieces.singles; ++i)
            job.WriteText("C");
        job.NewLine();
        job.WriteLine("next");
        job.NewPage();
        job.EndJob();
    }

    void UseDevice(const QString& line) {
        std::ofstream(WinIniPath(), std::ios::binary) << "[windows]\nDevice=" << line.toStdString() << "\n";
    }

    // The page of later jobs, chosen through the Printer Setup command.
    void UsePage(const QPageLayout& layout) {
        SetPrinterSetupDialog(
            [layout](QPrinter& printer, QWidget*) { return printer.setPageLayout(layout); });
        ShowPrinterSetup(frame.get());
    }

    std::unique_ptr<QWidget> frame;
    std::unique_ptr<ProgressDialogFactory> progressFactory;
    ProgressFactory* previousFactory = nullptr;
    QtPrinterDrivers drivers;
    PrinterDrivers* previousDrivers = nullptr;
    std::unique_ptr<test::ScriptedMessages> messages;
    MessageService* previousMessages = nullptr;
    PrintedFileNotice previousNotice;
    std::vector<std::string> told; // the files named by the jobs of a test
    QString outDir, pdf;
    double pitch = 0;
};

QTEST_MAIN(PdfPrintingTest)
#include "PdfPrinting_test.moc"
