// The frame and the help window open inside the available area of their screen also where their
// sizes in pixels would not fit: at a scale factor of 2 the offscreen screen of 800 x 800 pixels
// is 400 x 400, smaller than the help window's 720 x 520.
#include "common/gui/ScreenFit.h"
#include "frame/gui/HelpWindow.h"
#include "frame/gui/MainFrame.h"
#include "support/gui/QtTestSupport.h"
#include "views/gui/WindowResources.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace shelfmap;
using namespace shelfmap::test;

namespace {

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class FrameScreenFitTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FrameTestScope> scope;

private slots:
    void initTestCase() {
        UseQtTestFailureHook();
        InitWindowResources();
        QCOMPARE(Available().size(), QSize(400, 400));
    }
    void init() { scope = std::make_unique<FrameTestScope>(); }
    void cleanup() { scope.reset(); }

    // The frame takes three quarters of its room, the help window all of it.
    void frameAndHelpWindowOpenInsideTheScreen() {
        MainFrame frame;
        QCOMPARE(frame.size(), WindowRoom(frame).size() * 3 / 4);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(Available().contains(frame.frameGeometry()));

        frame.Help(HelpRequest::Keyboard);
        HelpWindow* help = frame.HelpWindowShown();
        QVERIFY(help != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(Available().contains(help->frameGeometry()));
        // As much of the screen as there is room for: the size asked for would not fit.
        QVERIFY(help->width() >= Available().width() * 9 / 10);
        QVERIFY(help->height() >= Available().height() * 8 / 10);
        frame.Help(HelpRequest::Quit);
    }
};

int main(int argc, char** argv) {
    // The screen at twice the scale: 400 x 400 device-independent pixels.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    FrameScreenFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FrameScreenFit_test.moc"
