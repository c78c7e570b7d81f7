// The Qt message box: icons and buttons from the Windows style bits, the Windows id of the button
// pressed, Esc only where the Windows box allows it, and a box wide enough for its caption and text.
#include "common/gui/QtMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace shelfmap;

namespace {

// Copied from the box while it is showing, so that the tests can compare after ShowMessage has
// returned without touching the box. A box without a default button leaves defaultButton empty.
struct Seen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString text, caption, defaultButton;
};

// Shows a box with the given style and, once it is up, records it and acts on it.
int ShowAndAct(unsigned style, Seen& seen, const std::function<void(QMessageBox*)>& act) {
    QtMessageService service;
    // ShowMessage blocks until the box is answered, so the work is queued first and runs in the
    // box's own event loop. The captured references stay valid because this function does not
    // return before the box has closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ends the whole test program. A QVERIFY would only return from the lambda, and the test
        // would go on waiting for an answer that nobody gives.
        if (box == nullptr) qFatal("no message box is showing");
        seen.icon = box->icon();
        seen.text = box->text();
        seen.caption = box->windowTitle();
        // The '&' marks a button's shortcut letter and is taken out of a copy of the text, so
        // names compare as "Yes" whether or not the button has a shortcut.
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text().remove('&');
        if (box->defaultButton() != nullptr) seen.defaultButton = box->defaultButton()->text().remove('&');
        // The action must end the box, or ShowMessage never returns.
        act(box);
    });
    return service.ShowMessage(nullptr, "Some text", "Caption", style);
}

// Returns a button that the box owns, valid only while the box exists. The name must match
// exactly, without '&'; a missing button ends the program, so callers need no null check.
QAbstractButton* ButtonNamed(QMessageBox* box, const QString& name) {
    for (QAbstractButton* button : box->buttons())
        if (button->text().remove('&') == name) return button;
    qFatal("no button %s", qPrintable(name));
}

} // namespace

class QtMessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Each row lists its buttons with the expected default first, because the test compares the
    // default button with the front of the list.
    void styleGivesIconButtonsAndAnswer_data() {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK, stop") << (MB_OK | MB_ICONSTOP) << int(QMessageBox::Critical) << QStringList{"OK"}
                                  << "OK" << IDOK;
        QTest::newRow("OK/Cancel, question, Cancel")
            << (MB_OKCANCEL | MB_ICONQUESTION) << int(QMessageBox::Question) << QStringList{"OK", "Cancel"}
            << "Cancel" << IDCANCEL;
        QTest::newRow("Yes/No/Cancel, exclamation, No")
            << (MB_YESNOCANCEL | MB_ICONEXCLAMATION) << int(QMessageBox::Warning)
            << QStringList{"Yes", "No", "Cancel"} << "No" << IDNO;
        QTest::newRow("Yes/No, information, Yes")
            << (MB_YESNO | MB_ICONINFORMATION) << int(QMessageBox::Information) << QStringList{"Yes", "No"}
            << "Yes" << IDYES;
        QTest::newRow("Retry/Cancel, Retry") << (MB_RETRYCANCEL | MB_ICONSTOP) << int(QMessageBox::Critical)
                                             << QStringList{"Retry", "Cancel"} << "Retry" << IDRETRY;
        // No icon bit is set, so the box must have none. The cast gives the value the type of its
        // column, which QTest requires.
        QTest::newRow("Abort/Retry/Ignore, Ignore")
            << unsigned(MB_ABORTRETRYIGNORE) << int(QMessageBox::NoIcon)
            << QStringList{"Abort", "Retry", "Ignore"} << "Ignore" << IDIGNORE;
    }
    void styleGivesIconButtonsAndAnswer() {
        QFETCH(unsigned, style);
        QFETCH(int, icon);
        QFETCH(QStringList, buttons);
        QFETCH(QString, press);
        QFETCH(int, answer);
        Seen seen;
        // MB_TASKMODAL is added to each style to show that a bit outside the button and icon
        // choice changes neither of them, nor the answer.
        const int result = ShowAndAct(style | MB_TASKMODAL, seen,
                                      [&](QMessageBox* box) { ButtonNamed(box, press)->click(); });
        QCOMPARE(result, answer);
        QCOMPARE(int(seen.icon), icon);
        // Sorted copies: Abort, Retry, Ignore becomes Abort, Ignore, Retry on both sides. The
        // original list keeps its order for the check of the default button.
        QStringList sortedSeen = seen.buttons, sortedWanted = buttons;
        sortedSeen.sort();
        sortedWanted.sort();
        QCOMPARE(sortedSeen, sortedWanted); // the platform's style decides their order on screen
        QCOMPARE(seen.defaultButton, buttons.front());
        QCOMPARE(seen.text, QStringLiteral("Some text"));
        QCOMPARE(seen.caption, QStringLiteral("Caption"));
    }

    void escapeAnswersCancelOrOkWhereTheBoxHasOne_data() {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<int>("answer");
        // With OK as the only button, Esc counts as pressing it; where there is a Cancel button,
        // Esc gives IDCANCEL.
        QTest::newRow("OK") << unsigned(MB_OK) << IDOK;
        QTest::newRow("OK/Cancel") << unsigned(MB_OKCANCEL) << IDCANCEL;
        QTest::newRow("Yes/No/Cancel") << unsigned(MB_YESNOCANCEL) << IDCANCEL;
        QTest::newRow("Retry/Cancel") << unsigned(MB_RETRYCANCEL) << IDCANCEL;
    }
    void escapeAnswersCancelOrOkWhereTheBoxHasOne() {
        QFETCH(unsigned, style);
        QFETCH(int, answer);
        Seen seen;
        // The key goes to the box itself, so the answer does not depend on which button has the
        // focus.
        QCOMPARE(ShowAndAct(style, seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }),
                 answer);
    }

    // A Yes/No box has no button that Esc could stand for, so both Esc and a close request must
    // leave it open. Only a press of Yes or No answers it.
    void escapeDoesNothingInAYesNoBox() {
        Seen seen;
        bool stillOpen = false;
        const int result = ShowAndAct(MB_YESNO, seen, [&](QMessageBox* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            // Read after both attempts and before the click, which closes the box in any case.
            stillOpen = box->isVisible();
            // Ends the box so that ShowMessage can return; IDYES then shows that the answer came
            // from this button.
            ButtonNamed(box, "Yes")->click();
        });
        QVERIFY(stillOpen);
        QCOMPARE(result, IDYES);
    }

    // The caption in a bold font with room for a title bar's icon and three buttons (about as
    // wide as four lines are high), and the text's widest line whole beside the icon.
    void boxIsWideEnoughForCaptionAndText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("save question") << "Save data before proceeding?"
                                       << "Catalog has been modified!";
        QTest::newRow("long caption") << "Save?"
                                      << "A caption a good deal longer than the text of its box";
        QTest::newRow("two lines") << "Short\nA second line much longer than the first and the caption"
                                   << "Error";
    }
    void boxIsWideEnoughForCaptionAndText() {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QtMessageService service;
        // Measured while the box is up and checked after it has closed, since a failed check
        // inside the timer's lambda could not end the test.
        int boxWidth = 0, labelWidth = 0;
        QFont bold, labelFont;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) qFatal("no message box is showing");
            boxWidth = box->width();
            bold = box->font();
            // QMessageBox gives this object name to the label that holds its text. If the label is
            // not found, the width stays 0 and the check of the lines fails.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            labelWidth = label != nullptr ? label->contentsRect().width() : 0;
            if (label != nullptr) labelFont = label->font();
            ButtonNamed(box, "OK")->click();
        });
        service.ShowMessage(nullptr, text.toStdString(), caption.toStdString(), MB_OK | MB_ICONSTOP);
        // The box's own font in bold stands in for the title bar's font.
        bold.setBold(true);
        const QFontMetrics title(bold);
        // With a line height of 16 the box must be at least 64 pixels wider than its caption.
        QVERIFY2(boxWidth >= title.horizontalAdvance(caption) + 4 * title.height(),
                 qPrintable(QString("box %1 pixels wide").arg(boxWidth)));
        // Measured in the label's font, which can differ from the box's. Each line is checked by
        // itself, so in the two-line row the long second line decides the width needed.
        const QFontMetrics body(labelFont);
        for (const QString& line : text.split('\n'))
            QVERIFY2(labelWidth >= body.horizontalAdvance(line), qPrintable(line));
    }
};

QTEST_MAIN(QtMessageBoxTest)
#include "QtMessageBox_test.moc"
