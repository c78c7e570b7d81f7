// The printer service on a fake printer whose texts are one device unit wide per byte: layout,
// status dialog, cancel, the messages, the abort procedure and one job at a time.
#include "print/PrintJob.h"

#include "FakePrinter.h"
#include "platform/ProgramDirectory.h"
#include "print/ListingPrint.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shelfmap {
namespace {

using test::FakeDrivers;
using test::InstallMessages;
using test::ScriptedMessages;
using test::ScriptedProgress;
using Calls = std::vector<std::string>;

// Replaces the whole WIN.INI with a single Device line. The stream closes at the end of the
// statement, so the next StartJob or PrinterSetup reads the new text.
void WriteDevice(const std::string& line) {
    std::ofstream(WinIniPath(), std::ios::binary) << "[windows]\nDevice=" << line << "\n";
}

// Gives each test a default printer, fake drivers, and scripted messages and progress. Messages
// must be declared before installMessages, which is built from it. Jobs are locals of the test
// bodies, so they are gone before these members, and a job that ends in its destructor can still
// reach the fakes.
class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override { WriteDevice("Laser,FAKE,LPT1:"); }
    // All devices made by one FakeDrivers share this log, so the calls of several jobs in a test
    // add up unless the test clears it.
    const Calls& DeviceCalls() const { return drivers.log->calls; }

    FakeDrivers drivers;
    ScriptedMessages messages;
    InstallMessages installMessages{messages};
    ScriptedProgress progress;
};

TEST_F(PrintJobTest, StartsTheDocumentAtTheTopLeftWithTheDevicesMetrics) {
    // Must be set before StartJob, because CreateDC copies the metrics into the new device.
    drivers.metrics = {12, 640, 480};
    auto job = PrintJob::StartJob("Shelfmap Catalog Listing");
    ASSERT_FALSE(job.IsInert());
    ASSERT_EQ(drivers.created.size(), 1u);
    EXPECT_EQ(drivers.created[0].device, "Laser");
    EXPECT_EQ(drivers.created[0].driver, "FAKE");
    EXPECT_EQ(drivers.created[0].port, "LPT1:");
    EXPECT_EQ(job.lineHeight(), 12);
    EXPECT_EQ(job.pageWidth(), 640);
    EXPECT_EQ(job.pageHeight(), 480);
    EXPECT_EQ(job.x(), 0);
    EXPECT_EQ(job.y(), 0);
    EXPECT_EQ(DeviceCalls(), Calls({"StartDoc Shelfmap Catalog Listing"}));
    EXPECT_EQ(job.TextWidth("abc"), 3);
    EXPECT_EQ(job.TextWidth(""), 0);
}

// Each text starts where the last one ended: "abc" moves x to 3, "de" to 5. WriteLine then returns
// x to 0 and adds the line height of 10. An empty line is drawn as an empty text and still takes
// its 10 units, so three lines end at y 30.
TEST_F(PrintJobTest, TextsGoSideBySideAndLinesDown) {
    auto job = PrintJob::StartJob("T");
    job.WriteText("abc");
    job.WriteText("de");
    job.WriteLine("f");
    job.WriteLine("");
    job.WriteLine("gh");
    EXPECT_EQ(DeviceCalls(), Calls({"StartDoc T", "TextOut 0,0 abc", "TextOut 3,0 de", "TextOut 5,0 f",
                                    "TextOut 0,10 ", "TextOut 0,20 gh"}));
    EXPECT_EQ(job.x(), 0);
    EXPECT_EQ(job.y(), 30);
}

TEST_F(PrintJobTest, ATextEndingExactlyAtThePageWidthStaysOneUnitMoreWraps) {
    struct Case {
        int second;
        Calls calls;
    };
    // The page is 100 units wide. 60 + 40 = 100 still fits on the line, while 60 + 41 = 101 sends
    // the second text to y 10.
    const Case cases[] = {
        {40, {"TextOut 0,0 " + std::string(60, 'a'), "TextOut 60,0 " + std::string(40, 'b')}},
        {41, {"TextOut 0,0 " + std::string(60, 'a'), "TextOut 0,10 " + std::string(41, 'b')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        drivers.log->calls.clear();
        auto job = PrintJob::StartJob("T");
        // Drops the StartDoc entry so that the comparison sees the texts alone. EndJob comes after
        // the comparison for the same reason, as it logs EndDoc.
        drivers.log->calls.clear();
        job.WriteText(std::string(60, 'a'));
        job.WriteText(std::string(c.second, 'b'));
        EXPECT_EQ(DeviceCalls(), c.calls);
        job.EndJob();
    }
}

// The 150 units do not fit after "ab", so the text moves to y 10 and is handed to the device
// uncut. It leaves x beyond the page width of 100, which makes even the single "c" wrap to y 20.
TEST_F(PrintJobTest, ATextWiderThanThePageIsDrawnWholeFromANewLine) {
    auto job = PrintJob::StartJob("T");
    drivers.log->calls.clear();
    job.WriteText("ab");
    job.WriteText(std::string(150, 'w'));
    job.WriteText("c");
    EXPECT_EQ(DeviceCalls(),
              Calls({"TextOut 0,0 ab", "TextOut 0,10 " + std::string(150, 'w'), "TextOut 0,20 c"}));

    // Even at the start of a line it begins on the next one.
    job.NewLine();
    // "c" stood at y 20 and NewLine moved to 30. The text of 101 units is too wide for any line,
    // yet it still wraps once and lands at y 40.
    drivers.log->calls.clear();
    job.WriteLine(std::string(101, 'w'));
    EXPECT_EQ(DeviceCalls(), Calls({"TextOut 0,40 " + std::string(101, 'w')}));
}

TEST_F(PrintJobTest, APageIsEjectedWhenTheNextLineWouldNotFitAndEveryPageStartsAtTheTop) {
    struct Case {
        int pageHeight;
        int linesPerPage;
    };
    // 10 units per line: a page of 35 takes 3 whole lines; a page of 30 takes 3 as well, the
    // third one ending exactly at the bottom; a page of 9 still takes one line.
    const Case cases[] = {{35, 3}, {30, 3}, {39, 3}, {40, 4}, {9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageHeight);
        drivers.metrics = {10, 100, c.pageHeight};
        drivers.log->calls.clear();
        auto job = PrintJob::StartJob("T");
        for (int line = 0; line < 7; ++line)
            job.WriteLine("L" + std::to_string(line));
        job.NewPage();
        job.EndJob();

        Calls expected = {"StartDoc T"};
        for (int line = 0; line < 7; ++line) {
            // Models the expected layout. The ejection follows directly after the last line that
            // fits, without waiting for another text: with a height of 35, y is 30 after three
            // lines and 30 + 10 exceeds 35, so NewFrame comes before L3 is written.
            const int row = line % c.linesPerPage;
            expected.push_back("TextOut 0," + std::to_string(row * 10) + " L" + std::to_string(line));
            if (row == c.linesPerPage - 1) expected.push_back("NewFrame");
        }
        // This ejection comes even when the page is still blank. With a height of 9 each of the
        // seven lines has already ejected its page, so the log ends with two NewFrame entries
        // before EndDoc.
        expected.push_back("NewFrame"); // the caller's NewPage
        expected.push_back("EndDoc");
        EXPECT_EQ(DeviceCalls(), expected);
    }
}

// Before the ejection the position is x 1, y 10, so both coordinates have to be reset.
TEST_F(PrintJobTest, NewPageGoesToTheTopLeftCorner) {
    auto job = PrintJob::StartJob("T");
    job.WriteLine("a");
    job.WriteText("b");
    job.NewPage();
    EXPECT_EQ(job.x(), 0);
    EXPECT_EQ(job.y(), 0);
    job.WriteText("c");
    EXPECT_EQ(DeviceCalls().back(), "TextOut 0,0 c");
}

TEST_F(PrintJobTest, TheStatusDialogFollowsTheJob) {
    {
        auto job = PrintJob::StartJob("T");
        job.SetStatusTitle("Printing Catalog ...");
        job.ReportProgress(25);
        job.ReportProgress(50);
        ASSERT_EQ(progress.Opened().size(), 1u);
        EXPECT_EQ(progress.Opened()[0].redrawStep, 1);
        EXPECT_FALSE(progress.Opened()[0].closed);
        job.EndJob();
        // EndJob itself closes the dialog and destroys the device; the job object is still in
        // scope here.
        EXPECT_TRUE(progress.Opened()[0].closed);
        EXPECT_TRUE(drivers.log->destroyed);
    }
    EXPECT_EQ(progress.Opened()[0].titles, std::vector<std::string>({"Printing Catalog ..."}));
    EXPECT_EQ(progress.Opened()[0].percents, std::vector<int16_t>({25, 50}));
    // EndJob does not eject a page. A caller that wants its last page out must call NewPage first,
    // as the listing does.
    EXPECT_EQ(DeviceCalls(), Calls({"StartDoc T", "EndDoc"}));
}

TEST_F(PrintJobTest, CancelStopsThePrintingButNewPageAndEndJobStillRun) {
    progress.CancelAtPump(3);
    auto job = PrintJob::StartJob("T");
    int written = 0;
    for (int line = 0; line < 10 && job.NotAborted(); ++line) {
        // Reporting before writing decides which line is lost: the one whose report saw the cancel
        // is already suppressed.
        job.ReportProgress(int16_t(line * 10));
        job.WriteLine("L" + std::to_string(line));
        ++written;
    }
    EXPECT_FALSE(job.NotAborted());
    EXPECT_EQ(written, 3);
    job.WriteLine("End of Report");
    job.NewPage();
    job.EndJob();
    // The line written after the cancel was seen and everything after it reach no paper.
    EXPECT_EQ(DeviceCalls(), Calls({"StartDoc T", "TextOut 0,0 L0", "TextOut 0,10 L1", "EndDoc"}));
    EXPECT_TRUE(progress.Opened()[0].closed);
    EXPECT_TRUE(messages.Boxes().empty());
}

// "PDF,PDF" lacks the third field and the semicolon line has no comma at all, so neither names a
// printer. An inert job accepts each call, keeps its position at 0,0 and measures texts as 0.
// NotAborted stays true, so a caller's print loop runs to its end instead of taking this for a
// cancel.
TEST_F(PrintJobTest, WithoutAPrinterTheJobIsInertAndSaysNothing) {
    for (const char* line : {"NONE", "PDF,PDF", "", "Laser;FAKE;LPT1:"}) {
        SCOPED_TRACE(line);
        WriteDevice(line);
        auto job = PrintJob::StartJob("T");
        EXPECT_TRUE(job.IsInert());
        job.SetStatusTitle("Printing...");
        EXPECT_EQ(job.TextWidth("abc"), 0);
        job.WriteText("abc");
        job.WriteLine("def");
        job.NewLine();
        job.ReportProgress(50);
        job.NewPage();
        EXPECT_TRUE(job.NotAborted());
        EXPECT_EQ(job.x(), 0);
        EXPECT_EQ(job.y(), 0);
        job.EndJob();
        EXPECT_FALSE(PrintJob::JobActive());
    }
    // No device was asked for and no dialog opened, so the printer is checked before either step.
    EXPECT_TRUE(drivers.created.empty());
    EXPECT_TRUE(progress.Opened().empty());
    EXPECT_TRUE(messages.Boxes().empty());
}

// Here the default printer exists but CreateDC returns null. The status dialog opens before the
// device is requested, which is why one dialog is recorded although nothing could be printed. Both
// messages go through the drivers' Notify and not through a message box.
TEST_F(PrintJobTest, WithoutADeviceContextTwoBoxesAndAnInertJob) {
    drivers.makesDeviceContexts = false;
    auto job = PrintJob::StartJob("T");
    EXPECT_TRUE(job.IsInert());
    const std::vector<Outcome>& told = drivers.notices;
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].text, "");
    EXPECT_EQ(told[0].caption, "No Device Context Available");
    EXPECT_EQ(told[0].tone, OutcomeTone::Plain);
    EXPECT_EQ(told[1].text, "Unable to install printer procedure");
    EXPECT_EQ(told[1].caption, "Printer Error");
    EXPECT_EQ(told[1].tone, OutcomeTone::Plain);
    for (const Outcome& notice : told) {
        EXPECT_EQ(notice.status, OutcomeStatus::Failed);
        EXPECT_FALSE(notice.beep);
    }
    EXPECT_TRUE(messages.Boxes().empty());
    // The status dialog came and went; the job slot is free again.
    ASSERT_EQ(progress.Opened().size(), 1u);
    EXPECT_TRUE(progress.Opened()[0].closed);
    EXPECT_FALSE(PrintJob::JobActive());
    // The inert job can still be used after the failure and does not report it again.
    job.WriteLine("x");
    EXPECT_TRUE(job.NotAborted());
    EXPECT_EQ(messages.Beeps(), 0);
}

// An error does not end the job: two NewPage calls and EndJob each return the code, and each
// brings its own notice, three in all. A code without a known text, such as -9, still gives a
// notice with an empty text. SP_USERABORT is silent.
TEST_F(PrintJobTest, ErrorsReportedWhileSpoolingShowThePrinterErrorBoxEachTime) {
    struct Case {
        int code;
        const char* text; // nullptr: no box
    };
    const Case cases[] = {
        {SP_ERROR, "Unknown (General) Error"},
        {SP_OUTOFDISK, "Insufficient disk space for printing"},
        {SP_OUTOFMEMORY, "Insufficient memory for printing"},
        {SP_APPABORT, ""},
        {-9, ""},
        {SP_USERABORT, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // CreateDC runs this hook on the new device before the job gets it, so the codes are
        // queued in time. It must be set before StartJob.
        drivers.prepare = [&](test::FakeDevice& device) {
            device.frameCodes = {c.code, c.code};
            device.endCodes = {c.code};
        };
        // Notices pile up over the cases, so each case counts from here.
        const size_t before = drivers.notices.size();
        auto job = PrintJob::StartJob("T");
        job.NewPage();
        job.NewPage();
        job.EndJob();
        if (c.text == nullptr) {
            EXPECT_EQ(drivers.notices.size(), before);
            continue;
        }
        ASSERT_EQ(drivers.notices.size(), before + 3);
        for (size_t i = before; i < before + 3; ++i) {
            EXPECT_EQ(drivers.notices[i].text, c.text);
            EXPECT_EQ(drivers.notices[i].caption, "Printer Error");
            EXPECT_EQ(drivers.notices[i].tone, OutcomeTone::Error);
            EXPECT_FALSE(drivers.notices[i].beep);
        }
        EXPECT_TRUE(messages.Boxes().empty());
    }
}

TEST_F(PrintJobTest, ADocumentThatCannotStartIsReportedAtOnce) {
    // The queued code answers StartDoc, which StartJob calls itself, so the notice is there before
    // anything is written.
    drivers.prepare = [](test::FakeDevice& device) { device.startCodes = {SP_OUTOFDISK}; };
    auto job = PrintJob::StartJob("T");
    ASSERT_EQ(drivers.notices.size(), 1u);
    EXPECT_EQ(drivers.notices[0].text, "Insufficient disk space for printing");
    EXPECT_EQ(drivers.notices[0].caption, "Printer Error");
}

TEST_F(PrintJobTest, TheAbortProcedureLetsEventsThroughAtEveryEjection) {
    auto job = PrintJob::StartJob("T");
    job.NewPage();
    job.NewPage();
    // One pump for each NewPage, and none from StartJob. Tests that cancel at a numbered pump
    // depend on this count.
    EXPECT_EQ(progress.Opened()[0].pumps, 2);
    job.EndJob();
}

// One job can run at a time. The second StartJob gives a warning notice and returns an inert job,
// whose EndJob and destructor must not free the slot that the first one holds.
TEST_F(PrintJobTest, ASecondJobWhileOneRunsIsRefusedAndInert) {
    auto first = PrintJob::StartJob("First");
    ASSERT_FALSE(first.IsInert());
    {
        auto second = PrintJob::StartJob("Second");
        EXPECT_TRUE(second.IsInert());
        second.WriteLine("second");
        second.EndJob();
    }
    ASSERT_EQ(drivers.notices.size(), 1u);
    EXPECT_EQ(drivers.notices[0].text, "A print job is already running; wait until it has ended");
    EXPECT_EQ(drivers.notices[0].caption, "Printer Error");
    EXPECT_EQ(drivers.notices[0].tone, OutcomeTone::Warning);
    EXPECT_TRUE(messages.Boxes().empty());
    // The refused job left the running one alone.
    EXPECT_TRUE(PrintJob::JobActive());
    first.WriteLine("first");
    first.EndJob();
    EXPECT_EQ(DeviceCalls(), Calls({"StartDoc First", "TextOut 0,0 first", "EndDoc"}));
    // The refused job opened no status dialog.
    EXPECT_EQ(progress.Opened().size(), 1u);

    // The slot is free after EndJob, even though the first job object still exists.
    auto third = PrintJob::StartJob("Third");
    EXPECT_FALSE(third.IsInert());
}

// Moving hands the running job over. Both objects are destroyed at the end of the block, yet the
// log holds a single EndDoc, so the moved-from one ends nothing.
TEST_F(PrintJobTest, AJobLeftWithoutEndJobIsEndedWhenItGoes) {
    {
        auto job = PrintJob::StartJob("T");
        auto moved = std::move(job);
        moved.WriteLine("a");
        EXPECT_TRUE(PrintJob::JobActive());
    }
    EXPECT_FALSE(PrintJob::JobActive());
    EXPECT_EQ(DeviceCalls(), Calls({"StartDoc T", "TextOut 0,0 a", "EndDoc"}));
    EXPECT_TRUE(progress.Opened()[0].closed);
}

// The refusal comes back as the return value, so showing it is left to the caller: no notice and
// no message box appear. The driver is not asked, because there is no printer to ask about.
TEST_F(PrintJobTest, PrinterSetupWithoutAPrinterSaysSo) {
    WriteDevice("NONE");
    const Outcome refused = PrinterSetup();
    EXPECT_EQ(refused.status, OutcomeStatus::Failed);
    EXPECT_EQ(refused.text, "Unable to load printer configuration routine");
    EXPECT_EQ(refused.caption, "Error");
    EXPECT_EQ(refused.tone, OutcomeTone::Warning);
    EXPECT_FALSE(refused.beep);
    EXPECT_TRUE(drivers.setups.empty());
    EXPECT_TRUE(drivers.notices.empty());
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(PrintJobTest, PrinterSetupAsksTheDriverOfTheDefaultPrinter) {
    EXPECT_TRUE(PrinterSetup().Succeeded());
    // DeviceMode now returns false, which PrinterSetup treats as success without text. Two
    // recorded setups show that the driver was asked both times.
    drivers.hasSetup = false; // a driver without a set-up: nothing happens, nothing is said
    const Outcome none = PrinterSetup();
    EXPECT_TRUE(none.Succeeded());
    EXPECT_FALSE(none.HasText());
    ASSERT_EQ(drivers.setups.size(), 2u);
    EXPECT_EQ(drivers.setups[0].device, "Laser");
    EXPECT_EQ(drivers.setups[0].port, "LPT1:");
    EXPECT_TRUE(messages.Boxes().empty());
}

// The file a job wrote is named through the drivers, as a notice under "PDF Printer".
TEST_F(PrintJobTest, ThePrintedFileIsANoticeThroughTheDrivers) {
    ShowPrintedFile("/home/me/Documents/out.pdf");
    ASSERT_EQ(drivers.notices.size(), 1u);
    EXPECT_EQ(drivers.notices[0].status, OutcomeStatus::Done);
    EXPECT_EQ(drivers.notices[0].text, "The printout was written to the file /home/me/Documents/out.pdf");
    EXPECT_EQ(drivers.notices[0].caption, "PDF Printer");
    EXPECT_EQ(drivers.notices[0].tone, OutcomeTone::Information);
    EXPECT_TRUE(messages.Boxes().empty());
}

// Row texts are made on demand from the row index, so a test can replace rowLine to count the
// requests. The four head lines put row 0 on the fifth line, at y 40 with a line height of 10.
ListingPrint SampleListing(size_t rows) {
    ListingPrint listing;
    listing.documentTitle = "Shelfmap Catalog Listing";
    listing.statusTitle = "Printing Catalog ...";
    listing.headLines = {"Head", "", "Heading", ""};
    listing.rowCount = rows;
    listing.rowLine = [](size_t row) { return "Row " + std::to_string(row); };
    listing.tailLines = {"", "End of Report"};
    return listing;
}

TEST_F(PrintJobTest, AListingPrintsHeadRowsAndTailInOrderWithProgress) {
    // The tall page keeps all nine lines together, so the single NewFrame is the ejection at the
    // end.
    drivers.metrics = {10, 100, 1000};
    PrintListing(SampleListing(3));
    EXPECT_EQ(DeviceCalls(), Calls({"StartDoc Shelfmap Catalog Listing", "TextOut 0,0 Head", "TextOut 0,10 ",
                                    "TextOut 0,20 Heading", "TextOut 0,30 ", "TextOut 0,40 Row 0",
                                    "TextOut 0,50 Row 1", "TextOut 0,60 Row 2", "TextOut 0,70 ",
                                    "TextOut 0,80 End of Report", "NewFrame", "EndDoc"}));
    ASSERT_EQ(progress.Opened().size(), 1u);
    EXPECT_EQ(progress.Opened()[0].titles, std::vector<std::string>({"Printing Catalog ..."}));
    // The percentage counts the current row as done and drops the fraction: 1 of 3 gives 33, 2 of
    // 3 gives 66, 3 of 3 gives 100.
    EXPECT_EQ(progress.Opened()[0].percents, std::vector<int16_t>({33, 66, 100}));
    EXPECT_TRUE(progress.Opened()[0].closed);
    EXPECT_FALSE(PrintJob::JobActive());
}

// Each row reports once, so the second pump belongs to row 1. Its text has been asked for but is
// not drawn, and rows 2 to 4 are not requested. The tail lines and the final ejection leave no
// trace in the log, but EndDoc does.
TEST_F(PrintJobTest, ACancelledListingSkipsTheRemainingRows) {
    drivers.metrics = {10, 100, 1000};
    progress.CancelAtPump(2);
    size_t asked = 0;
    ListingPrint listing = SampleListing(5);
    listing.rowLine = [&](size_t row) { return ++asked, "Row " + std::to_string(row); };
    PrintListing(listing);
    EXPECT_EQ(asked, 2u); // the row whose progress report saw the cancel, and no further
    EXPECT_EQ(DeviceCalls(),
              Calls({"StartDoc Shelfmap Catalog Listing", "TextOut 0,0 Head", "TextOut 0,10 ",
                     "TextOut 0,20 Heading", "TextOut 0,30 ", "TextOut 0,40 Row 0", "EndDoc"}));
}

TEST_F(PrintJobTest, AnEmptyListingStillPrintsItsHeadAndTail) {
    PrintListing(SampleListing(0));
    // StartDoc, four head lines, two tail lines, NewFrame and EndDoc make nine. Index 6 is the
    // second tail line, the sixth line on the page, hence y 50.
    EXPECT_EQ(DeviceCalls().size(), 9u);
    EXPECT_EQ(DeviceCalls()[6], "TextOut 0,50 End of Report");
}

} // namespace
} // namespace shelfmap
