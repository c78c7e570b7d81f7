// Waiting for a started program in the desktop program: a request to end the program ends the
// wait at once, and the request itself is kept for the event loop.
#include "common/gui/QtProgramWait.h"
#include "platform/CommandLine.h"
#include "platform/ProgramStart.h"

#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace shelfmap {

class QtProgramWaitTest : public QObject {
    Q_OBJECT
private slots:
    // A program that is quick to end: the wait keeps the events running and ends with it.
    void waitEndsWhenTheProgramEnds() {
        QMainWindow window;
        window.show();
        QtProgramWaitHost host;
        const int handle = WinExec(CommandLine("true"));
        QVERIFY(handle >= kExecFirstHandle);
        QCOMPARE(WaitForProgram(handle, &host), WaitEnd::ProgramEnded);
        QVERIFY(window.isVisible());
    }

    // The main window closed while a long program runs: the wait ends at once, the window is
    // still there while the waiting code unwinds, and it closes once the event loop runs again.
    void closingTheMainWindowEndsTheWait() {
        QMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QtProgramWaitHost host;
        const int handle = WinExec(CommandLine("sleep 3"));
        QVERIFY(handle >= kExecFirstHandle);
        QTimer::singleShot(50, &window, [&window] { window.close(); });
        QCOMPARE(WaitForProgram(handle, &host), WaitEnd::QuitRequested);
        QVERIFY(!ProgramHasEnded(handle));
        QVERIFY(window.isVisible());
        QTRY_VERIFY(!window.isVisible());
    }
};

} // namespace shelfmap

QTEST_MAIN(shelfmap::QtProgramWaitTest)
#include "QtProgramWait_test.moc"
