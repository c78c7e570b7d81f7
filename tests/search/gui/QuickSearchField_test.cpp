// The quick search field of the frame: what typing shows (a part of a name in any case, a pattern,
// a name beyond ASCII, names that begin with the text without long names), one results window
// refilled in place, Escape, Ctrl+F, Enter on a row, and the passes: a later keystroke drops the
// pass of an earlier one, which never shows what it found; a command or a new catalog settles a
// running pass first.
#include "search/gui/QuickSearchField.h"

#include "catalog/CatalogTestUtil.h"
#include "catalog/RecordNames.h"
#include "common/CommandIds.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "search/gui/SearchWindow.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

#include <deque>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;
using namespace std::chrono_literals;

namespace {

// The event loop and the clock as the test runs them: tasks wait until the test runs them, and
// every reading of the clock is a millisecond after the one before.
struct ScriptedTiming {
    std::deque<std::function<void()>> tasks;
    QuickSearchField::Clock::time_point now{};

    explicit ScriptedTiming(QuickSearchField& field, std::chrono::microseconds slice = 2ms) {
        field.SetTiming([this] { return now += 1ms; },
                        [this](std::function<void()> task) { tasks.push_back(std::move(task)); }, slice);
    }
    // Runs the first task waiting; answers whether there was one.
    bool RunOne() {
        if (tasks.empty()) return false;
        const std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        task();
        return true;
    }
    int RunAll() {
        int n = 0;
        while (RunOne())
            ++n;
        return n;
    }
};

// Files with these names on one volume: real names with long names, DOS names without.
void AddNames(FrameFixture& f, const QStringList& names, bool longNames) {
    Options().longNames = longNames;
    Catalog& cat = f.frame->GetCatalog();
    cat.longNames = longNames;
    f.AddVolume("ONE");
    AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    int size = 100;
    for (const QString& name : names) {
        FileRecord* record =
            AddFile(cat, 1, longNames ? "ALIAS~1" : name.toStdString(), nullptr, FileKind::File, size -= 10);
        if (longNames) QVERIFY(cat.Extensions().SetRealName(*record, name.toStdString()));
    }
    f.frame->GetCatalogWindow().Rebuild();
}

// The shown names of the rows, in the window's order.
QStringList Rows(FrameFixture& f, const SearchWindow* window) {
    QStringList rows;
    if (window == nullptr) return rows;
    for (int row = 0; row < window->List().Count(); ++row)
        rows << QString::fromStdString(std::string(RecordName(f.frame->GetCatalog(), *window->Record(row))));
    return rows;
}

int SearchWindowCount(const MainFrame& frame) {
    int n = 0;
    for (ChildWindow* child : frame.Children())
        n += qobject_cast<SearchWindow*>(child) != nullptr ? 1 : 0;
    return n;
}

const QStringList kNames{"Foo.txt", "my food.md", "bar.TXT", "Übersicht 2024.pdf", "notes", "FOOTER.html"};

} // namespace

class QuickSearchFieldTest : public QObject {
    Q_OBJECT
private slots:
    void typingShowsTheRowsInOneWindow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows"); // in the order by name
        QTest::newRow("part of a name, any case")
            << "fOO" << QStringList{"Foo.txt", "FOOTER.html", "my food.md"};
        QTest::newRow("pattern") << "*.txt" << QStringList{"bar.TXT", "Foo.txt"};
        QTest::newRow("pattern from the start") << "f*" << QStringList{"Foo.txt", "FOOTER.html"};
        QTest::newRow("beyond ASCII")
            << QStringLiteral("ÜBERS") << QStringList{QStringLiteral("Übersicht 2024.pdf")};
        QTest::newRow("a blank is a character") << "t 2" << QStringList{QStringLiteral("Übersicht 2024.pdf")};
        QTest::newRow("nothing found") << "zzz" << QStringList{};
    }
    void typingShowsTheRowsInOneWindow() {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        FrameFixture f;
        AddNames(f, kNames, true);
        QuickSearchField& field = f.frame->QuickSearch();
        ScriptedTiming timing(field);
        QSignalSpy shown(&field, &QuickSearchField::FindingsShown);
        QTest::keyClicks(&field, text);
        timing.RunAll();
        // The keystrokes came before any slice ran: one pass, of the whole text.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), text);
        SearchWindow* window = field.Results();
        QVERIFY(window != nullptr);
        QCOMPARE(window->Title(), "QUICK: " + text);
        QCOMPARE(Rows(f, window), rows);
        QCOMPARE(f.frame->GetCatalog().busy, false);

        // Another keystroke refills the same window; there is never a second one.
        QTest::keyClick(&field, Qt::Key_Backspace);
        timing.RunAll();
        QCOMPARE(field.Results(), window);
        QCOMPARE(SearchWindowCount(*f.frame), 1);
        QCOMPARE(window->Title(), "QUICK: " + text.chopped(1));
    }

    // The results window is a search window like the others: its sort order, Enter for the file
    // operation dialog (from the field as from the list), the display limit said in its title.
    void resultsAreASearchWindow() {
        FrameFixture f;
        AddNames(f, kNames, true);
        const FileRecord* opened = nullptr;
        f.frame->SetFileOperationOpener([&opened](const FileRecord& record) { opened = &record; });
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        QuickSearchField& field = f.frame->QuickSearch();
        ScriptedTiming timing(field);
        QTest::keyClicks(&field, "o");
        timing.RunAll();
        SearchWindow* window = field.Results();
        QCOMPARE(Rows(f, window), (QStringList{"Foo.txt", "FOOTER.html", "my food.md", "notes"}));
        QVERIFY(window->Answers(c::Copy) && window->Answers(c::Print) && window->Answers(c::Statistics));
        // Enter in the field: the first row, which a filling selects.
        QTest::keyClick(&field, Qt::Key_Return);
        QVERIFY(opened != nullptr);
        QCOMPARE(RecordName(f.frame->GetCatalog(), *opened), "Foo.txt");

        f.frame->SendCommand(c::SearchBySize); // sizes 90, 40, 80, 50
        QCOMPARE(Rows(f, window), (QStringList{"FOOTER.html", "notes", "my food.md", "Foo.txt"}));
        opened = nullptr;
        window->List().SetSelected(2);
        QTest::keyClick(&window->List(), Qt::Key_Return);
        QVERIFY(opened != nullptr);
        QCOMPARE(RecordName(f.frame->GetCatalog(), *opened), "my food.md");
    }

    void displayLimitInTheTitleWithoutABox() {
        FrameFixture f;
        f.AddVolume("BIG");
        for (int i = 0; i < 3005; ++i)
            AddFile(f.frame->GetCatalog(), 1, "F" + std::to_string(i) + ".TXT", nullptr);
        QuickSearchField& field = f.frame->QuickSearch();
        ScriptedTiming timing(field, 1000ms);
        QTest::keyClicks(&field, "f");
        timing.RunAll();
        QCOMPARE(field.Results()->Title(), QStringLiteral("QUICK: f (3000 of 3005)"));
        QCOMPARE(field.Results()->List().Count(), 3000);
        QVERIFY(f.messages.Boxes().empty()); // no display limit box in the middle of the typing
    }

    // A later keystroke wins: the pass of "a" has run one slice when "b" is typed; from then on
    // only the pass of "ab" runs to its end and shows what it found, and the slice of "a" still
    // waiting does nothing.
    void laterKeystrokeDropsTheEarlierPass() {
        FrameFixture f;
        f.AddVolume("BIG");
        Catalog& cat = f.frame->GetCatalog();
        for (int i = 0; i < 20000; ++i) {
            FileRecord* record = AddFile(cat, 1, "F" + std::to_string(i), nullptr);
            cat.Extensions().SetRealName(*record, (i % 2 == 0 ? "a-" : "ab-") + std::to_string(i));
        }
        QuickSearchField& field = f.frame->QuickSearch();
        ScriptedTiming timing(field); // a slice ends at the first reading 2 ms after its start
        QSignalSpy shown(&field, &QuickSearchField::FindingsShown);
        QTest::keyClick(&field, Qt::Key_A);
        QVERIFY(timing.RunOne()); // the first slice of "a": some thousands of records
        QVERIFY(field.Running());
        QVERIFY(field.Indexing());                // the names are taken in after the pass
        QCOMPARE(timing.tasks.size(), size_t(1)); // its next slice waits
        QVERIFY(cat.busy);
        QCOMPARE(shown.count(), 0);

        QTest::keyClick(&field, Qt::Key_B);
        QCOMPARE(timing.tasks.size(), size_t(1)); // the slice that waited is the first of "ab"
        const int slices = timing.RunAll();
        QVERIFY(slices > 3); // the pass of "ab" let the events in a few times, and so did the index
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("ab"));
        QCOMPARE(field.Results()->Title(), QStringLiteral("QUICK: ab (3000 of 10000)"));
        QCOMPARE(field.Results()->RecordsTaken(), size_t(10000));
        QVERIFY(!cat.busy); // the index is made, in the slices after the pass
        QVERIFY(!field.Indexing());
        QCOMPARE(SearchWindowCount(*f.frame), 1);

        // A command while a pass runs comes after the pass: it is finished first, and shown.
        QTest::keyClick(&field, Qt::Key_Backspace);
        QVERIFY(timing.RunOne());
        QVERIFY(field.Running());
        QVERIFY(f.frame->IsCommandEnabled(c::NewCatalog)); // not greyed by the busy catalog
        QVERIFY(!field.Running());
        QCOMPARE(shown.count(), 2);
        QCOMPARE(field.Results()->Title(), QStringLiteral("QUICK: a (3000 of 20000)"));
        timing.RunAll();
        QCOMPARE(shown.count(), 2);

        // Emptying the catalog drops a running pass with its window.
        QTest::keyClick(&field, Qt::Key_C);
        QVERIFY(timing.RunOne());
        QVERIFY(field.Running());
        f.frame->EmptyCatalog();
        QVERIFY(!field.Running());
        QVERIFY(!cat.busy);
        timing.RunAll();
        QCOMPARE(shown.count(), 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(SearchWindowCount(*f.frame), 0);
    }

    // Escape empties the field and closes the results; in an empty field it gives the keyboard back
    // to the active window. Ctrl+F brings it to the field from anywhere in the frame.
    void escapeAndCtrlF() {
        FrameFixture f;
        AddNames(f, kNames, true);
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        QuickSearchField& field = f.frame->QuickSearch();
        ScriptedTiming timing(field);
        CatalogWindow& catalogWindow = f.frame->GetCatalogWindow();
        catalogWindow.setFocus();
        QVERIFY(!field.hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field.hasFocus());

        QTest::keyClicks(&field, "foo");
        timing.RunAll();
        QPointer<SearchWindow> window = field.Results();
        QVERIFY(window != nullptr);
        QVERIFY(field.hasFocus()); // the results window came up, the typing goes on in the field
        QCOMPARE(f.frame->Area().activeSubWindow(), window->SubWindow());

        QTest::keyClick(&field, Qt::Key_F, Qt::ControlModifier); // selects the text for a new one
        QCOMPARE(field.selectedText(), QStringLiteral("foo"));
        QTest::keyClick(&field, Qt::Key_Escape);
        QCOMPARE(field.text(), QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QCOMPARE(field.Results(), nullptr);
        QVERIFY(field.hasFocus());
        QTest::keyClick(&field, Qt::Key_Escape);
        QVERIFY(!field.hasFocus());
        QVERIFY(catalogWindow.isAncestorOf(QApplication::focusWidget()));
    }

    // Without long names the DOS rule decides: the names that begin with the text.
    void withoutLongNamesTheNamesThatBeginWithTheText() {
        FrameFixture f;
        AddNames(f, {"FOO.TXT", "FOOD.TXT", "MYFOO.C", "FOOBAR"}, false);
        QuickSearchField& field = f.frame->QuickSearch();
        ScriptedTiming timing(field);
        QTest::keyClicks(&field, "foo");
        timing.RunAll();
        QCOMPARE(field.Results()->Title(), QStringLiteral("QUICK: foo"));
        QCOMPARE(Rows(f, field.Results()), (QStringList{"FOOBAR", "FOOD.TXT"}));
        QTest::keyClicks(&field, ".");
        timing.RunAll();
        QCOMPARE(Rows(f, field.Results()), (QStringList{"FOO.TXT"}));
    }
};

QTEST_MAIN(QuickSearchFieldTest)
#include "QuickSearchField_test.moc"
