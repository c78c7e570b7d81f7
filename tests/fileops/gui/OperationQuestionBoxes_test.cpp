// The desktop's side of the file operations' questions and outcomes: each question is the box it
// always was (caption, buttons, icon, the beep before the wrong-disk box, over the dialog) and
// maps its buttons to the answer; an outcome is shown with the icon of its tone, a task-modal one
// over no window, and nothing is shown for an outcome without text.
#include "fileops/gui/OperationQuestionBoxes.h"

#include "common/MessageBox.h"
#include "common/gui/OutcomeBox.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"
#include "support/gui/QtTestSupport.h"

#include <QTest>
#include <QWidget>

namespace shelfmap {

class OperationQuestionBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::UseQtTestFailureHook(); }
    void init() { test::TempHome::Enter(); }
    void cleanup() { test::TempHome::Leave(); }

    void eachQuestionIsItsBox() {
        QWidget dialog;
        test::ScriptedMessages messages;
        test::InstallMessages installed(messages);
        OperationQuestionBoxes questions(&dialog, [] { return std::optional<std::string>("NEW.TXT"); });
        const struct {
            const char* what;
            std::function<bool()> ask;
            int yes, no;
            const char* caption;
            unsigned style;
        } cases[] = {
            {"wrong disk", [&] { return questions.RetryWrongDisk("Label in Catalog = A"); }, IDRETRY,
             IDCANCEL, "Wrong Disk Inserted", MB_RETRYCANCEL | MB_ICONHAND},
            {"overwrite", [&] { return questions.MayOverwrite("Overwrite existing a:\\X"); }, IDYES, IDNO,
             "File Already Exists", MB_YESNO | MB_ICONQUESTION},
            {"delete", [&] { return questions.ConfirmDelete("X.TXT"); }, IDOK, IDCANCEL, "Confirm Delete",
             MB_OKCANCEL | MB_ICONHAND},
        };
        for (const auto& c : cases) {
            messages.Answer({c.yes, c.no});
            QVERIFY2(c.ask(), c.what);
            QVERIFY2(!c.ask(), c.what);
            QCOMPARE(messages.Boxes().back().caption, std::string(c.caption));
            QCOMPARE(messages.Boxes().back().style, c.style);
            QCOMPARE(messages.Boxes().back().owner, static_cast<OwnerWindow>(&dialog));
        }
        QCOMPARE(messages.Boxes().front().text, std::string("Label in Catalog = A"));
        // Only the wrong disk beeps, before each of its boxes.
        QCOMPARE(messages.Beeps(), 2);
        QCOMPARE(messages.Events().at(0), std::string("beep"));
        QCOMPARE(messages.Events().at(2), std::string("beep"));
        QCOMPARE(questions.AskNewName(), std::optional<std::string>("NEW.TXT"));
        QCOMPARE(OperationQuestionBoxes(&dialog).AskNewName(), std::optional<std::string>());
    }

    void outcomesAreShownWithTheIconOfTheirTone() {
        QWidget dialog;
        test::ScriptedMessages messages;
        test::InstallMessages installed(messages);
        const struct {
            Outcome outcome;
            unsigned style;
            bool owned;
        } cases[] = {
            {Outcome::Success("File Renamed", "Shelfmap"), MB_OK | MB_ICONINFORMATION, true},
            {Outcome::Failure("Same", "Error", OutcomeTone::Warning), MB_OK | MB_ICONEXCLAMATION, true},
            {Outcome::Failure("Failed", "Error", OutcomeTone::Error, true), MB_OK | MB_ICONSTOP, true},
            {Outcome::Failure("Plain", "Printer Error", OutcomeTone::Plain), MB_OK, true},
            {[] {
                 Outcome started =
                     Outcome::Failure("Utility execution failed", "Error", OutcomeTone::Warning);
                 started.taskModal = true;
                 return started;
             }(),
             MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, false},
        };
        for (const auto& c : cases) {
            messages.Answer(IDOK);
            QCOMPARE(ShowOutcome(&dialog, c.outcome), c.outcome.Succeeded());
            QCOMPARE(messages.Boxes().back().text, c.outcome.text);
            QCOMPARE(messages.Boxes().back().caption, c.outcome.caption);
            QCOMPARE(messages.Boxes().back().style, c.style);
            QCOMPARE(messages.Boxes().back().owner, c.owned ? static_cast<OwnerWindow>(&dialog) : nullptr);
        }
        QCOMPARE(messages.Beeps(), 1);
        // Nothing to say: no box (a cancel, or a success without text).
        const size_t boxes = messages.Boxes().size();
        QVERIFY(!ShowOutcome(&dialog, Outcome::Cancel()));
        QVERIFY(ShowOutcome(&dialog, Outcome::Success()));
        QCOMPARE(messages.Boxes().size(), boxes);
    }
};

} // namespace shelfmap

QTEST_MAIN(shelfmap::OperationQuestionBoxesTest)
#include "OperationQuestionBoxes_test.moc"
