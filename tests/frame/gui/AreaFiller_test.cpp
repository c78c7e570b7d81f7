// A lone window fills the frame's inside: the catalog window from the first show, following the
// frame's size until the user moves or sizes it; Tile, Cascade and Tile on Top with a single
// window fill the inside with it again; an arrangement of several windows leaves them placed.
#include "frame/gui/MainFrame.h"

#include "common/CommandIds.h"
#include "common/gui/ChildWindow.h"
#include "support/gui/QtTestSupport.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/WindowResources.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>

#include <memory>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

class TestChild : public ChildWindow {
public:
    TestChild(MainFrame& frame, const QString& title) : ChildWindow(frame, WindowKind::Disk) {
        SetTitle(title);
    }
};

QMdiSubWindow* CatalogSubWindow(MainFrame& frame) {
    return frame.GetCatalogWindow().SubWindow();
}

QRect Inside(MainFrame& frame) {
    return frame.Area().viewport()->rect();
}

void ShowFrame(MainFrame& frame, QSize size) {
    frame.resize(size);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTRY_COMPARE(CatalogSubWindow(frame)->geometry(), Inside(frame));
}

// What the user does with the mouse on the title bar or the border: a press, the window moved and
// sized while the button is held, the release.
void DragBy(QMdiSubWindow* window, const QRect& to) {
    const QPoint title(window->width() / 2, 4);
    QMouseEvent press(QEvent::MouseButtonPress, title, window->mapToGlobal(title), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    window->setGeometry(to);
    QMouseEvent release(QEvent::MouseButtonRelease, title, window->mapToGlobal(title), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

} // namespace

class AreaFillerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FrameTestScope> scope;

private slots:
    void initTestCase() {
        UseQtTestFailureHook();
        InitWindowResources();
    }
    void init() { scope = std::make_unique<FrameTestScope>(); }
    void cleanup() { scope.reset(); }

    void catalogWindowFollowsTheFrameUntilTheUserMovesIt() {
        MainFrame frame;
        ShowFrame(frame, {800, 600});
        if (QTest::currentTestFailed()) return;
        QMdiSubWindow* catalog = CatalogSubWindow(frame);
        for (const QSize size : {QSize(1000, 700), QSize(640, 480)}) {
            frame.resize(size);
            QTRY_COMPARE(Inside(frame).size(),
                         frame.centralWidget()->size() - QSize(2, 2) * frame.Area().frameWidth());
            QTRY_COMPARE(catalog->geometry(), Inside(frame));
        }
        const QRect placed(20, 30, 300, 200);
        DragBy(catalog, placed);
        frame.resize(900, 700);
        QTRY_VERIFY(Inside(frame).width() > 800);
        QCOMPARE(catalog->geometry(), placed);
    }

    // With the catalog window alone, sized small by the user: each arrangement fills the inside
    // with it, and it follows the frame again.
    void loneWindowFillsTheInside_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("Tile") << c::Tile;
        QTest::newRow("Cascade") << c::Cascade;
        QTest::newRow("Tile on Top") << c::TileOnTop;
    }
    void loneWindowFillsTheInside() {
        QFETCH(int, command);
        MainFrame frame;
        ShowFrame(frame, {800, 600});
        if (QTest::currentTestFailed()) return;
        QMdiSubWindow* catalog = CatalogSubWindow(frame);
        DragBy(catalog, QRect(10, 10, 120, 80));
        QVERIFY(frame.SendCommand(command));
        QCOMPARE(catalog->geometry(), Inside(frame));
        frame.resize(1000, 750);
        QTRY_COMPARE(catalog->geometry(), Inside(frame));
        QVERIFY(Inside(frame).width() > 900);
    }

    // A minimised window does not count: the other one fills the inside above its icon.
    void minimisedWindowsKeepTheirRow() {
        MainFrame frame;
        ShowFrame(frame, {800, 600});
        if (QTest::currentTestFailed()) return;
        QMdiSubWindow* disk = frame.AddChild(new TestChild(frame, "D1"));
        disk->showMinimized();
        QVERIFY(frame.SendCommand(c::Tile));
        const QRect inside = Inside(frame);
        QCOMPARE(CatalogSubWindow(frame)->geometry(),
                 QRect(0, 0, inside.width(), inside.height() - disk->height()));
    }

    // (Qt tiles windows it has tiled again when the area changes size; cascaded ones stay.)
    void cascadingSeveralWindowsEndsTheFollowing() {
        MainFrame frame;
        ShowFrame(frame, {800, 600});
        if (QTest::currentTestFailed()) return;
        frame.AddChild(new TestChild(frame, "D1"));
        QVERIFY(frame.SendCommand(c::Cascade));
        QMdiSubWindow* catalog = CatalogSubWindow(frame);
        const QRect cascaded = catalog->geometry();
        QVERIFY(cascaded.width() < Inside(frame).width() || cascaded.height() < Inside(frame).height());
        frame.resize(1000, 750);
        QTRY_VERIFY(Inside(frame).width() > 900);
        QCOMPARE(catalog->geometry(), cascaded);
    }

    // Each window one title bar below and right of the one before, all of one size reaching the
    // bottom right corner of the inside: a cascade in which every window is as large as it can be.
    void cascadeStepsByATitleBarAndKeepsTheWindowsLarge() {
        MainFrame frame;
        ShowFrame(frame, {800, 600});
        if (QTest::currentTestFailed()) return;
        frame.AddChild(new TestChild(frame, "D1"));
        frame.AddChild(new TestChild(frame, "D2"));
        QVERIFY(frame.SendCommand(c::Cascade));
        const QList<QMdiSubWindow*> windows = frame.Area().subWindowList(QMdiArea::CreationOrder);
        const int step = windows[0]->widget()->y();
        QVERIFY(step > 0);
        const QRect inside = Inside(frame);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i]->pos(), QPoint(i * step, i * step));
            QCOMPARE(windows[i]->size(), QSize(inside.width() - 2 * step, inside.height() - 2 * step));
        }
        QCOMPARE(frame.Area().activeSubWindow(), windows[2]);
    }
};

QTEST_MAIN(AreaFillerTest)
#include "AreaFiller_test.moc"
