// The Printer Setup command on Qt: which dialog it shows for which default printer, where the
// chosen page is kept and that later jobs print on it; and the desktop's default printer when
// WIN.INI names none.
#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"
#include "print/PrintJob.h"
#include "print/gui/PdfPageSetup.h"
#include "print/gui/PdfReading.h"
#include "print/gui/QtPrinterDrivers.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"
#include "support/gui/QtTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <memory>
#include <optional>

using namespace shelfmap;

namespace {

// One showing of the scripted dialog: the page the printer carried when it opened, before the
// script changed it, and the window given as owner.
struct SetupCall {
    QPageLayout shown;
    QWidget* owner = nullptr;
};

// The paper size pdfinfo reports for the first page, in points, e.g. "792 x 612".
QString PaperSize(const QString& pdf) {
    const QString info = QString::fromUtf8(test::RunTool("pdfinfo", {pdf}));
    // pdfinfo may add a paper name after "pts"; the capture stops before it, so only the two
    // numbers and the x between them are compared.
    const auto match = QRegularExpression(R"(Page size:\s+([\d.]+ x [\d.]+) pts)").match(info);
    return match.captured(1);
}

} // namespace

// The tests write a device line into WIN.INI, run ShowPrinterSetup with either a scripted dialog
// or the real one, and judge the result by the settings file, the recorded calls or the paper size
// of a PDF printed afterwards.
class PrinterSetupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::UseQtTestFailureHook(); }

    // The temporary home comes first because the output directory is made in it, and the device
    // line comes last because it needs the path in pdf.
    void init() {
        test::TempHome::Enter();
        frame = std::make_unique<QWidget>();
        frame->show();
        previousDrivers = SetPrinterDrivers(&drivers);
        messages = std::make_unique<test::ScriptedMessages>();
        previousMessages = SetMessageService(messages.get());
        pdf = QString::fromStdString((test::TempHome::MakeDir("out") / "out.pdf").string());
        calls.clear();
        UseDevice("PDF,PDF," + pdf);
    }

    // The scripted dialog goes first, as its function holds a pointer to this object. The earlier
    // message service is put back before messages is destroyed, so the program never holds a
    // pointer to a dead object.
    void cleanup() {
        SetPrinterSetupDialog({});
        SetMessageService(previousMessages);
        messages.reset();
        SetPrinterDrivers(previousDrivers);
        frame.reset();
        test::TempHome::Leave();
    }

    void theChosenPageIsKeptForLaterJobs() {
        // All four margins differ (left 50, top 40, right 30, bottom 20), so two sides mixed up on
        // the way to the settings or the printer would show.
        const QPageLayout letterLandscape(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                          QMarginsF(50, 40, 30, 20), QPageLayout::Point);
        Script(letterLandscape, true);
        ShowPrinterSetup(frame.get());
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls[0].owner, frame.get());
        // Before any set-up the PDF printer offers its own page: portrait with a quarter-inch border.
        QCOMPARE(calls[0].shown.orientation(), QPageLayout::Portrait);
        QCOMPARE(calls[0].shown.margins(QPageLayout::Point), QMarginsF(18, 18, 18, 18));

        const std::string ini = SettingsFilePath().string();
        // The kept entry has only the first two fields of the device line; the port, here the path
        // of the PDF, is left out.
        QCOMPARE(GetPrivateProfileString("Printer", "Device", "", ini), std::string("PDF,PDF"));

        int pageWidth = 0, pageHeight = 0;
        {
            auto job = PrintJob::StartJob("Landscape");
            pageWidth = job.pageWidth();
            pageHeight = job.pageHeight();
            job.WriteLine("on letter paper");
            job.NewPage();
            job.EndJob();
        }
        QCOMPARE(PaperSize(pdf), QStringLiteral("792 x 612"));
        // The job measures in 1/1200 inch and covers the paper less its margins: 792 - 80 = 712
        // points give 11867 units across, and 612 - 60 = 552 points give 9200 down.
        QCOMPARE(pageWidth, qRound((792 - 50 - 30) * 1200 / 72.0));
        QCOMPARE(pageHeight, qRound((612 - 40 - 20) * 1200 / 72.0));
        const auto words = test::PdfWords(pdf);
        QVERIFY(qAbs(words.at(0).words.at(0).xMin - 50.0) < 0.1);

        // The next set-up starts from what was kept.
        Script(std::nullopt, false);
        ShowPrinterSetup(frame.get());
        QCOMPARE(calls.size(), size_t(2));
        // Equivalence compares size, orientation and margins whatever unit they are held in, so
        // the layout need not come back in points.
        QVERIFY(calls[1].shown.isEquivalentTo(letterLandscape));
    }

    void aCancelledSetupKeepsNothing() {
        // The script does change the printer's page and then answers false: the answer alone must
        // decide whether the page is kept.
        Script(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()), false);
        ShowPrinterSetup(frame.get());
        QCOMPARE(calls.size(), size_t(1));
        QVERIFY(!QFile::exists(QString::fromStdString(SettingsFilePath().string())));
        PrintOneLine();
        QVERIFY(PaperSize(pdf) != QStringLiteral("595 x 420"));
    }

    void settingsOfAnotherPrinterAreNotUsed() {
        Script(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()), true);
        ShowPrinterSetup(frame.get());
        PrintOneLine();
        // A5 upright is 420 x 595 points, so landscape gives 595 x 420.
        QCOMPARE(PaperSize(pdf), QStringLiteral("595 x 420"));

        const QString other = QFileInfo(pdf).dir().filePath("other.pdf");
        // The driver stays the same but the printer's name differs, so the page kept for "PDF,PDF"
        // must not apply.
        UseDevice("Second PDF,PDF," + other);
        pdf = other;
        PrintOneLine();
        QVERIFY(PaperSize(pdf) != QStringLiteral("595 x 420"));
    }

    void withoutAPrinterTheSetupSaysSo() {
        Script(std::nullopt, true);
        // "NONE" names no printer and "PDF,PDF" lacks the port field; both count as having no
        // default printer.
        for (const char* device : {"NONE", "PDF,PDF"}) {
            UseDevice(device);
            messages->Answer(IDOK);
            ShowPrinterSetup(frame.get());
        }
        QVERIFY(calls.empty());
        QCOMPARE(messages->Boxes().size(), size_t(2));
        for (const auto& box : messages->Boxes()) {
            QCOMPARE(box.text, std::string("Unable to load printer configuration routine"));
            QCOMPARE(box.caption, std::string("Error"));
            QCOMPARE(box.style, MB_OK | MB_ICONEXCLAMATION);
            QCOMPARE(box.owner, static_cast<OwnerWindow>(frame.get()));
        }
    }

    // Both device lines have all three fields, but name a driver or a queue that offers no set-up.
    // That ends silently, unlike an incomplete line, which brings up the error box.
    void aDriverWithoutSetupDoesNothing() {
        Script(std::nullopt, true);
        UseDevice("HP LaserJet III,HPPCL5A,LPT1:");
        ShowPrinterSetup(frame.get());
        UseDevice("No such queue,CUPS,CUPS:");
        ShowPrinterSetup(frame.get());
        QVERIFY(calls.empty());
        QVERIFY(messages->Boxes().empty());
    }

    // Without a scripted dialog the command shows Qt's page set-up dialog, modal over the owner.
    // The PDF printer's own set-up, without a word on standard error (Qt's QPageSetupDialog warns
    // about every printer that is not a system printer); what is chosen there is kept.
    void thePdfPrinterHasItsOwnSetupAndNoWarnings() {
        // Static, because a message handler is a plain function pointer and its lambda can capture
        // nothing.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                                    const QString& text) {
            // (The offscreen platform of the tests says what it cannot do for any dialog.)
            if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin does not support"))
                warnings << text;
        });
        bool seen = false;
        // ShowPrinterSetup does not return until the dialog closes, so the timer is set beforehand
        // and fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PdfPageSetupDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                // Some other modal window is closed so that the command can return; seen then
                // stays false and the test fails below.
                if (QApplication::activeModalWidget() != nullptr) QApplication::activeModalWidget()->close();
                return;
            }
            seen = dialog->parentWidget() == frame.get();
            // Portrait with a quarter-inch border until set up.
            QCOMPARE(dialog->Orientation().currentText(), QStringLiteral("Portrait"));
            // The margins are in millimetres: 25.4 / 4 = 6.35.
            QCOMPARE(dialog->Margin(0).value(), 6.35);
            dialog->Paper().setCurrentIndex(dialog->Paper().findText(QPageSize::name(QPageSize::A5)));
            dialog->Orientation().setCurrentIndex(1);
            dialog->Margin(2).setValue(12.5);
            dialog->accept();
        });
        ShowPrinterSetup(frame.get());
        // The old handler returns before the checks, since a failed check leaves the function at
        // once.
        qInstallMessageHandler(previous);
        QVERIFY(seen);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join("; ")));
        const auto kept = PrinterPageLayout(*ReadDefaultPrinter());
        QVERIFY(kept.has_value());
        QVERIFY(kept->pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
        QCOMPARE(kept->orientation(), QPageLayout::Landscape);
        QCOMPARE(kept->margins(QPageLayout::Millimeter).right(), 12.5);
    }

    void cancelInThePdfSetupKeepsNothing() {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<PdfPageSetupDialog*>(QApplication::activeModalWidget())) {
                dialog->Orientation().setCurrentIndex(1);
                dialog->reject();
            }
        });
        ShowPrinterSetup(frame.get());
        QVERIFY(!QFile::exists(QString::fromStdString(SettingsFilePath().string())));
    }

    // WIN.INI without a Device key: the system's default printer, and where the system has none,
    // the PDF printer writing a new file into the documents directory.
    void withoutDeviceKeyTheDesktopDefaultPrints() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this system has a default printer");
        // This replaces the whole file written by init, so no Device key is left.
        std::ofstream(WinIniPath(), std::ios::binary) << "[windows]\nPrograms=com exe\n";
        const QString home = QString::fromStdString(test::TempHome::MakeDir("home").string());
        test::ScopedEnv env;
        // The desktop's documents directory can be set in a file under XDG_CONFIG_HOME and is
        // otherwise Documents under HOME. Both point into the new directory, which keeps the
        // user's own set-up out of the test.
        env.Set("HOME", home.toUtf8().constData());
        env.Set("XDG_CONFIG_HOME", (home + "/.config").toUtf8().constData());
        QCOMPARE(QString::fromStdString(drivers.DesktopDevice()), "PDF,PDF," + home + "/Documents");
        for (int copy = 0; copy < 2; ++copy) {
            auto job = PrintJob::StartJob("Shelfmap FilePrint");
            job.WriteLine("printed");
            job.NewPage();
            job.EndJob();
        }
        // Only home was made by the test, so printing has to create Documents. In the sorted list
        // a space comes before a dot, which puts the second job's "(2)" file first.
        QCOMPARE(QDir(home + "/Documents").entryList(QDir::Files),
                 QStringList({"Shelfmap FilePrint (2).pdf", "Shelfmap FilePrint.pdf"}));
    }

private:
    // The set-up dialog from now on: records what it is shown, puts layout in (when given) and
    // answers accepted.
    void Script(std::optional<QPageLayout> layout, bool accepted) {
        // The function runs long after Script has returned, so layout and accepted are captured by
        // value.
        SetPrinterSetupDialog([this, layout, accepted](QPrinter& printer, QWidget* owner) {
            // Recorded before the layout is replaced, so that shown is what the command offered.
            calls.push_back({printer.pageLayout(), owner});
            if (layout) printer.setPageLayout(*layout);
            return accepted;
        });
    }

    void PrintOneLine() {
        auto job = PrintJob::StartJob("One");
        job.WriteLine("one");
        job.NewPage();
        job.EndJob();
    }

    void UseDevice(const QString& line) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the next command reads it.
        std::ofstream(WinIniPath(), std::ios::binary) << "[windows]\nDevice=" << line.toStdString() << "\n";
    }

    std::unique_ptr<QWidget> frame;
    QtPrinterDrivers drivers;
    PrinterDrivers* previousDrivers = nullptr;
    std::unique_ptr<test::ScriptedMessages> messages;
    MessageService* previousMessages = nullptr;
    std::vector<SetupCall> calls;
    // The file the current device line prints to; a test that changes the port changes this too,
    // as PaperSize reads from it.
    QString pdf;
};

// The class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(PrinterSetupTest)
#include "PrinterSetup_test.moc"
