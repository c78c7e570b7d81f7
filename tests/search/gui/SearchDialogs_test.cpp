// The two search dialogs: what OK reads into the criteria and refuses (the messages, their order,
// the beeps), the digit filter and upper case as typed, and the two commands that open search
// windows by their titles.
#include "search/gui/SearchDialogs.h"

#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/Settings.h"
#include "common/TimeText.h"
#include "frame/gui/MainFrame.h"
#include "platform/DosDateTime.h"
#include "search/gui/SearchWindow.h"
#include "support/gui/FrameFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <ctime>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

// Sends real key events rather than setText, so the field's own filter, upper-casing and length
// limit act on each character. The keys add to what the field already holds, and an empty text
// sends none and leaves the field as the dialog filled it. A failed QVERIFY in here returns from
// this helper only, not from the test that called it.
void Type(TemplateDialog& dialog, int id, const QString& text) {
    auto* field = dialog.ControlAs<QLineEdit>(id);
    QVERIFY(field != nullptr);
    field->setFocus();
    QTest::keyClicks(field, text);
}

// Types text beyond ASCII, one key event a character, as an input method would hand it over.
void TypeText(TemplateDialog& dialog, int id, const QString& text) {
    auto* field = dialog.ControlAs<QLineEdit>(id);
    QVERIFY(field != nullptr);
    field->setFocus();
    // Each event carries its character as text with an unknown key code, so the field has to take
    // it from the text. The loop steps through UTF-16 units, which suits letters such as ü that
    // need just one.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Control 1 is the OK button. click() runs the dialog's checks and their message boxes before it
// returns, so answers to expected boxes must be queued beforehand and results can be read straight
// after.
void PressOk(TemplateDialog& dialog) {
    dialog.ControlAs<QAbstractButton>(1)->click();
}

// Titles come in the order of the frame's children, so comparing the whole list checks the number
// of search windows and their order as well as their names.
QStringList SearchTitles(const MainFrame& frame) {
    QStringList titles;
    for (ChildWindow* child : frame.Children())
        if (child->Kind() == WindowKind::Search) titles << child->Title();
    return titles;
}

} // namespace

// Each test builds its own FrameFixture, whose messages object hands out queued answers and
// records boxes and beeps. The criteria are declared before the dialog that writes into them, so
// they outlive it and can be read after OK.
class SearchDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Fields 101 to 109 as typed, the date order, and what OK does: the messages in their order
    // (none: the dialog closes) and the bounds it wrote.
    void complexSearchValidation_data() {
        // The column names and types must match the QFETCH lines of the test, and each row streams
        // its values in this order.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("dateOrder");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<qint64>("firstDate");
        QTest::addColumn<qint64>("lastDate");
        QTest::addColumn<qint64>("minSize");
        // The value a bound holds after OK when its field gave nothing.
        const qint64 none = -1;
        // Builds the stamp expected for a day, at 00:00:00 for a first date or 23:59:59 for a last
        // one. The cast through int32_t keeps the sign when widening: in the DOS layout years
        // count from 1980 in the top seven bits, so 2079 (99) sets the top bit and the stamp is
        // negative.
        const auto day = [](unsigned y, unsigned m, unsigned d, bool end = false) {
            return qint64(int32_t(PackStamp(y, m, d, end ? 23 : 0, end ? 59 : 0, end ? 59 : 0)));
        };
        const QString required = "At least one search argument is required";
        const QString dates = "Invalid or Illogical dates";
        const QString sizes = "Illogical Sizes";
        // The one row that expects a beep; the date and size errors show their boxes silently.
        QTest::newRow("nothing given")
            << QStringList(9, {}) << 0 << QStringList{required} << 1 << none << none << none;
        QTest::newRow("pattern only") << QStringList{"*.TXT", "", "", "", "", "", "", "", ""} << 0
                                      << QStringList{} << 0 << none << none << none;
        // Entries 3 to 5 are the first date (controls 104 to 106) and 6 to 8 the last date (107 to
        // 109). Date order 0 reads them as month, day, year, so 12, 31, 93 here and 31, 12, 93
        // under order 1 give the same stamp.
        QTest::newRow("month day year") << QStringList{"", "", "", "12", "31", "93", "", "", ""} << 0
                                        << QStringList{} << 0 << day(1993, 12, 31) << none << none;
        QTest::newRow("day month year") << QStringList{"", "", "", "31", "12", "93", "", "", ""} << 1
                                        << QStringList{} << 0 << day(1993, 12, 31) << none << none;
        // A last date alone is argument enough, and it reaches to the end of its day, so files
        // stamped during 31 December are included.
        QTest::newRow("year month day") << QStringList{"", "", "", "", "", "", "93", "12", "31"} << 2
                                        << QStringList{} << 0 << none << day(1993, 12, 31, true) << none;
        // Short years turn at 80: 79 becomes 2079, while 80 in the next row becomes 1980.
        QTest::newRow("year 79 is 2079") << QStringList{"", "", "", "1", "1", "79", "", "", ""} << 0
                                         << QStringList{} << 0 << day(2079, 1, 1) << none << none;
        QTest::newRow("year 80 is 1980") << QStringList{"", "", "", "1", "1", "80", "", "", ""} << 0
                                         << QStringList{} << 0 << day(1980, 1, 1) << none << none;
        QTest::newRow("year 5 is 2005") << QStringList{"", "", "", "1", "1", "5", "", "", ""} << 0
                                        << QStringList{} << 0 << day(2005, 1, 1) << none << none;
        // The day is blank, so the date is dropped without a message and the bound stays at -1.
        // The pattern X supplies an argument, so the row tests the date alone.
        QTest::newRow("a partial date is no date") << QStringList{"X", "", "", "1", "", "93", "", "", ""} << 0
                                                   << QStringList{} << 0 << none << none << none;
        // The bound is written even though OK is refused: the criteria hold month 13 afterwards.
        QTest::newRow("month 13") << QStringList{"", "", "", "13", "1", "93", "", "", ""} << 0
                                  << QStringList{dates} << 0 << day(1993, 13, 1) << none << none;
        QTest::newRow("day 0") << QStringList{"", "", "", "1", "0", "93", "", "", ""} << 0
                               << QStringList{dates} << 0 << day(1993, 1, 0) << none << none;
        // Both dates are valid by themselves; only their order is wrong, as 1 February comes after
        // the end of 1 January.
        QTest::newRow("first after last")
            << QStringList{"", "", "", "2", "1", "93", "1", "1", "93"} << 0 << QStringList{dates} << 0
            << day(1993, 2, 1) << day(1993, 1, 1, true) << none;
        QTest::newRow("minimum above maximum") << QStringList{"", "2000", "1000", "", "", "", "", "", ""} << 0
                                               << QStringList{sizes} << 0 << none << none << qint64(2000);
        // A date error does not end the checks: one click shows the dates message, then the sizes
        // message, and both bounds are still written.
        QTest::newRow("both errors in one OK")
            << QStringList{"", "2000", "1000", "13", "1", "93", "", "", ""} << 0 << QStringList{dates, sizes}
            << 0 << day(1993, 13, 1) << none << qint64(2000);
    }
    void complexSearchValidation() {
        QFETCH(QStringList, fields);
        QFETCH(int, dateOrder);
        QFETCH(QStringList, messages);
        QFETCH(int, beeps);
        QFETCH(qint64, firstDate);
        QFETCH(qint64, lastDate);
        QFETCH(qint64, minSize);
        FrameFixture f;
        for (int i = 0; i < messages.size(); ++i)
            f.messages.Answer(IDOK);
        SearchCriteria criteria;
        ComplexSearchDialog dialog(criteria, dateOrder, nullptr);
        dialog.show();
        for (int i = 0; i < 9; ++i)
            Type(dialog, 101 + i, fields[i]);
        PressOk(dialog);
        QStringList shown;
        for (const RecordedBox& box : f.messages.Boxes()) {
            shown << QString::fromStdString(box.text);
            QCOMPARE(box.caption, std::string("Invalid Search Argument"));
            QCOMPARE(box.style & MB_ICONMASK, MB_ICONEXCLAMATION);
        }
        QCOMPARE(shown, messages);
        QCOMPARE(f.messages.Beeps(), beeps);
        QCOMPARE(dialog.result() == QDialog::Accepted, messages.isEmpty());
        QCOMPARE(dialog.isVisible(), !messages.isEmpty());
        // Checked for refused input too, since the rows also pin down what a failed OK leaves in
        // the criteria.
        QCOMPARE(qint64(criteria.firstDate), firstDate);
        QCOMPARE(qint64(criteria.lastDate), lastDate);
        QCOMPARE(qint64(criteria.minSize), minSize);
        // Without long names the field upper-cases what is typed; the rows use patterns already in
        // upper case, so they compare equal.
        QCOMPARE(QString(criteria.pattern), fields[0]);
    }

    void fieldsTakeUpperCaseAndDigitsOnly() {
        FrameFixture f;
        SearchCriteria criteria;
        ComplexSearchDialog dialog(criteria, 0, nullptr);
        dialog.show();
        // Fourteen characters are typed and twelve kept, the length of an 8.3 name with its dot.
        // The characters past the limit are dropped silently, as the single beep counted below
        // belongs to the letter in the size field.
        Type(dialog, 101, "readme.txt1234");
        QCOMPARE(dialog.ControlAs<QLineEdit>(101)->text(), QStringLiteral("README.TXT12"));
        Type(dialog, 102, "12a");
        QCOMPARE(dialog.ControlAs<QLineEdit>(102)->text(), QStringLiteral("12"));
        QCOMPARE(f.messages.Beeps(), 1);
        Type(dialog, 104, "123");
        QCOMPARE(dialog.ControlAs<QLineEdit>(104)->text(), QStringLiteral("12"));
    }

    // With long names the pattern is taken as typed, the size fields take any 64-bit size, and
    // "Match the whole path" asks for a path search.
    void longNamesTakeThePatternAsTypedAndLargeSizes() {
        FrameFixture f;
        SearchCriteria criteria;
        // Set before the dialog is built, which receives the criteria in its constructor.
        criteria.longNames = true;
        ComplexSearchDialog dialog(criteria, 0, nullptr);
        dialog.show();
        auto* minField = dialog.ControlAs<QLineEdit>(ComplexSearchDialog::kMinSizeId);
        auto* dateField = dialog.ControlAs<QLineEdit>(ComplexSearchDialog::kFirstDateId);
        // The wider field still ends inside the dialog, clear of nothing to its right.
        QVERIFY(minField->geometry().right() < dialog.width());
        QVERIFY(minField->width() > dateField->width() * 4);
        TypeText(dialog, ComplexSearchDialog::kPatternId, QStringLiteral("übersicht*"));
        // Twenty digits are typed and the field stops at nineteen.
        Type(dialog, ComplexSearchDialog::kMinSizeId, "30000000000000000000");
        QCOMPARE(minField->text(), QStringLiteral("3000000000000000000"));
        // Type adds to the existing text, so the old digits have to go first.
        minField->clear();
        // Above 2147483647, so a size squeezed into a signed 32-bit number would fail the
        // comparison below.
        Type(dialog, ComplexSearchDialog::kMinSizeId, "3000000000");
        dialog.ControlAs<QAbstractButton>(ComplexSearchDialog::kMatchPathId)->click();
        PressOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(criteria.longPattern), QStringLiteral("übersicht*"));
        QCOMPARE(criteria.minSize, int64_t(3'000'000'000));
        QVERIFY(criteria.matchPath);

        // A 19-digit number beyond the largest size is an error of the sizes, not a size cut short.
        f.messages.Answer(IDOK);
        SearchCriteria other;
        other.longNames = true;
        ComplexSearchDialog tooLarge(other, 0, nullptr);
        tooLarge.show();
        // Nineteen digits fit the field, but the number exceeds 9223372036854775807, the largest
        // signed 64-bit value, so it is refused only at OK.
        Type(tooLarge, ComplexSearchDialog::kMaxSizeId, "9999999999999999999");
        PressOk(tooLarge);
        // The fixture is shared with the first dialog, so a count of one also shows that the first
        // OK raised no box.
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(f.messages.Boxes()[0].text, std::string("Illogical Sizes"));
        QVERIFY(tooLarge.isVisible());

        SearchCriteria simple;
        simple.longNames = true;
        SimpleSearchDialog simpleDialog(simple, nullptr);
        simpleDialog.show();
        TypeText(simpleDialog, SimpleSearchDialog::kPatternId, QStringLiteral("Übersicht*"));
        QCOMPARE(simpleDialog.ControlAs<QLineEdit>(SimpleSearchDialog::kPatternId)->text(),
                 QStringLiteral("Übersicht*"));
    }

    void simpleSearchRefusesAnEmptyPattern() {
        FrameFixture f;
        f.messages.Answer(IDOK);
        SearchCriteria criteria;
        SimpleSearchDialog dialog(criteria, nullptr);
        dialog.show();
        PressOk(dialog);
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(f.messages.Boxes()[0].text, std::string("Invalid Search String"));
        QCOMPARE(f.messages.Boxes()[0].caption, std::string("Null Search String is Invalid"));
        // The beep is the first event recorded, so it sounds before the box appears.
        QCOMPARE(f.messages.Events().front(), std::string("beep"));
        QVERIFY(dialog.isVisible());
        // The refused dialog stays usable: the same instance takes a pattern and accepts it, in
        // upper case because long names are off.
        Type(dialog, 201, "*.txt");
        PressOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString(criteria.pattern), QStringLiteral("*.TXT"));
    }

    // The commands: greyed without volumes; a second Simple Search for the same pattern replaces
    // the first window, a Complex Search of the same pattern has a title of its own.
    void searchCommandsOpenWindowsByTitle() {
        FrameFixture f;
        QVERIFY(!f.Enabled(c::SimpleSearch));
        QVERIFY(!f.Enabled(c::ComplexSearch));
        f.AddVolume("ONE");
        // Dated within the complex search's default range: with Long Names on a search without
        // hits opens no window.
        AddStampedFile(f.frame->GetCatalog(), 1, "A.TXT", nullptr, 1, PackStamp(1993, 3, 7, 9, 5, 0));
        QVERIFY(f.Enabled(c::SimpleSearch));
        for (int round = 0; round < 2; ++round) {
            // The handler is set up before the command is sent, because the command runs the modal
            // dialog and the handler has to fill it in and close it.
            WhenModal<SimpleSearchDialog>([](SimpleSearchDialog* dialog) {
                Type(*dialog, SimpleSearchDialog::kPatternId, "*.TXT");
                PressOk(*dialog);
            });
            f.frame->SendCommand(c::SimpleSearch);
            // Objects released with deleteLater wait for the event loop, which the test does not
            // return to here, so their deletion is forced before the windows are counted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(SearchTitles(*f.frame), QStringList{"SIMPLE: *.TXT"});
        }
        WhenModal<ComplexSearchDialog>([](ComplexSearchDialog* dialog) {
            Type(*dialog, ComplexSearchDialog::kPatternId, "*.TXT");
            PressOk(*dialog);
        });
        f.frame->SendCommand(c::ComplexSearch);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the pattern was typed, so the title shows the default range, which ends today.
        const QString today = QString::fromStdString(DateText(PackDosDateTime(std::time(nullptr)), 0));
        QCOMPARE(SearchTitles(*f.frame),
                 (QStringList{"SIMPLE: *.TXT", "COMPLEX:  *.TXT <01/01/1980 " + today +
                                                   QStringLiteral("> <0 ∞>")})); // Long Names on
        // Cancel opens nothing and leaves the windows as they were.
        WhenModal<ComplexSearchDialog>([](ComplexSearchDialog* dialog) { dialog->reject(); });
        f.frame->SendCommand(c::ComplexSearch);
        QCOMPARE(SearchTitles(*f.frame).size(), 2);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(SearchDialogsTest)
#include "SearchDialogs_test.moc"
