// The Qt message box: icons and buttons from the Windows style bits, the Windows id of the button
// pressed, and Esc only where the Windows box allows it.
#include "common/gui/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace shelfmap;

namespace {

struct Seen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString text, caption, defaultButton;
};

// Shows a box with the given style and, once it is up, records it and acts on it.
int ShowAndAct(unsigned style, Seen& seen, const std::function<void(QMessageBox*)>& act) {
    QtMessageService service;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) qFatal("no message box is showing");
        seen.icon = box->icon();
        seen.text = box->text();
        seen.caption = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text().remove('&');
        if (box->defaultButton() != nullptr) seen.defaultButton = box->defaultButton()->text().remove('&');
        act(box);
    });
    return service.ShowMessage(nullptr, "Some text", "Caption", style);
}

QAbstractButton* ButtonNamed(QMessageBox* box, const QString& name) {
    for (QAbstractButton* button : box->buttons())
        if (button->text().remove('&') == name) return button;
    qFatal("no button %s", qPrintable(name));
}

} // namespace

class QtMessageBoxTest : public QObject {
    Q_OBJECT
private slots:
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
        const int result = ShowAndAct(style | MB_TASKMODAL, seen,
                                      [&](QMessageBox* box) { ButtonNamed(box, press)->click(); });
        QCOMPARE(result, answer);
        QCOMPARE(int(seen.icon), icon);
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
        QTest::newRow("OK") << unsigned(MB_OK) << IDOK;
        QTest::newRow("OK/Cancel") << unsigned(MB_OKCANCEL) << IDCANCEL;
        QTest::newRow("Yes/No/Cancel") << unsigned(MB_YESNOCANCEL) << IDCANCEL;
        QTest::newRow("Retry/Cancel") << unsigned(MB_RETRYCANCEL) << IDCANCEL;
    }
    void escapeAnswersCancelOrOkWhereTheBoxHasOne() {
        QFETCH(unsigned, style);
        QFETCH(int, answer);
        Seen seen;
        QCOMPARE(ShowAndAct(style, seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }),
                 answer);
    }

    void escapeDoesNothingInAYesNoBox() {
        Seen seen;
        bool stillOpen = false;
        const int result = ShowAndAct(MB_YESNO, seen, [&](QMessageBox* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            stillOpen = box->isVisible();
            ButtonNamed(box, "Yes")->click();
        });
        QVERIFY(stillOpen);
        QCOMPARE(result, IDYES);
    }
};

QTEST_MAIN(QtMessageBoxTest)
#include "QtMessageBox_test.moc"
