// The digits-only rule on a real text field: typing and pasting.
#include "common/gui/DigitsOnlyField.h"

#include "support/gui/QtTestSupport.h"

#include <QLineEdit>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;

class DigitsOnlyFieldTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the test functions. This program has no gtest main to set the failure hook,
    // so it is set here.
    void initTestCase() { UseQtTestFailureHook(); }

    void pastedTextKeepsItsDigitsBeforeTheFirstOther() {
        ScriptedMessages messages;
        InstallMessages installed(messages);
        QLineEdit field;
        KeepDigitsOnly(field);
        field.insert(QStringLiteral("12x45"));
        QCOMPARE(field.text(), QStringLiteral("12"));
        QCOMPARE(field.cursorPosition(), 2);
        QCOMPARE(messages.Beeps(), 1);
        // Goes in at the cursor, behind the 12. Each refused character beeps once, so the count
        // rises from 1 to 4.
        field.insert(QStringLiteral("3a-b")); // three characters that are not digits
        QCOMPARE(field.text(), QStringLiteral("123"));
        QCOMPARE(messages.Beeps(), 4);
    }

    void typedCharactersOtherThanDigitsAreRefused() {
        ScriptedMessages messages;
        InstallMessages installed(messages);
        QLineEdit field;
        KeepDigitsOnly(field);
        // The keys arrive one at a time, so the refused a does not cost the 2 after it, unlike the
        // 45 lost in the paste.
        QTest::keyClicks(&field, QStringLiteral("4a2"));
        QCOMPARE(field.text(), QStringLiteral("42"));
        QCOMPARE(messages.Beeps(), 1);
        QCOMPARE(field.cursorPosition(), 2);
    }
};

// Supplies the main function with the application object that a QLineEdit needs.
QTEST_MAIN(DigitsOnlyFieldTest)
#include "DigitsOnlyField_test.moc"
