// The progress dialog on the offscreen platform: when the bar is repainted, what it shows, how
// Cancel, Esc and Enter act, and what Pump does with waiting events.
#include "common/gui/ProgressDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using namespace shelfmap;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The widget does not own its filter. Qt drops the filter when the counter is destroyed, so a
    // counter declared after the dialog can go first.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Runs before the widget handles the event, and returning false passes the event on. Returning
    // true would swallow the paint, and the bar would never be drawn while being counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Counts posted events delivered to it.
class EventSink : public QObject {
public:
    int delivered = 0;

protected:
    // Only QEvent::User is counted and consumed here; other events keep QObject's own handling.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            ++delivered;
            return true;
        }
        return QObject::event(event);
    }
};

// Share of the bar's middle row drawn in the fill colour.
double FilledShare(ProgressDialog& dialog) {
    // grab() renders the bar into a pixmap, so the result does not depend on what the screen shows
    // at that moment.
    QWidget* bar = dialog.Control(ProgressDialog::kBarId);
    const QImage image = bar->grab().toImage();
    // The Active group is named outright because the dialog need not be the active window while a
    // test runs. The comparison below is exact, so a pixel of a slightly different shade does not
    // count as filled.
    const QColor fill = dialog.palette().color(QPalette::Active, QPalette::Highlight);
    // Halfway down, the row stays clear of the outline along the top and bottom edges.
    const int y = image.height() / 2;
    int filled = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == fill) ++filled;
    // Divides by the image's width, not the widget's: at a scale factor above 1 the grabbed image
    // has more pixels than the widget has units.
    return double(filled) / image.width();
}

} // namespace

// QTest calls init and cleanup around each test function and each data row, so a dialog always
// starts over a new, visible frame. The dialogs made on the stack are children of that frame and
// are gone before cleanup deletes it.
class ProgressDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        frame = std::make_unique<QWidget>();
        frame->resize(640, 480);
        frame->show();
    }
    // Also runs after a failed test. A test that has already reset the frame leaves a null pointer
    // here, and resetting that again does nothing.
    void cleanup() { frame.reset(); }

    void isOnScreenFromCreationWithTheTemplatesControls() {
        ProgressDialog dialog(frame.get(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.keepGoing());
        QCOMPARE(dialog.percent(), int16_t(0));
        QVERIFY(qobject_cast<OwnerDrawButton*>(dialog.Control(ProgressDialog::kBarId)) != nullptr);
        auto* cancel = dialog.ControlAs<QPushButton>(ProgressDialog::kCancelId);
        QVERIFY(cancel != nullptr);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(dialog.Control(ProgressDialog::kShadeId) != nullptr);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));
    }

    void setTitleSetsTheCaption() {
        ProgressDialog dialog(frame.get(), 1);
        dialog.SetTitle(std::string("Loading Catalog..."));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Loading Catalog..."));
    }

    void barIsRepaintedOnlyAfterRisingByTheStep_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("reports");
        QTest::addColumn<QList<int>>("repaintedAt");
        // Drawn starts at 0, so 1 is below 0 + 2 and is skipped, 2 is drawn, 3 is below 2 + 2, and
        // 4 is drawn.
        QTest::newRow("step 2: 1 2 3 4") << 2 << QList<int>{1, 2, 3, 4} << QList<int>{2, 4};
        QTest::newRow("step 1: every rise") << 1 << QList<int>{1, 1, 2, 5} << QList<int>{1, 2, 5};
        // 50 is drawn. 30 is not, and it leaves the drawn value at 50, so 51 is still below 50 + 2
        // and 52 is the next repaint.
        QTest::newRow("falling percent waits for drawn + step")
            << 2 << QList<int>{50, 30, 51, 52} << QList<int>{50, 52};
        QTest::newRow("0 never repaints") << 1 << QList<int>{0, 0, 0} << QList<int>{};
    }
    void barIsRepaintedOnlyAfterRisingByTheStep() {
        QFETCH(int, step);
        QFETCH(QList<int>, reports);
        QFETCH(QList<int>, repaintedAt);
        ProgressDialog dialog(frame.get(), int16_t(step));
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Lets the paints caused by showing the dialog finish before the counter is attached;
        // otherwise they could be counted against the first report.
        QApplication::processEvents();
        PaintCounter counter(dialog.Control(ProgressDialog::kBarId));
        QList<int> seen;
        for (int p : reports) {
            const int before = counter.paints;
            // No events are processed between this call and the check of the counter, so a repaint
            // is seen only if SetPercent paints at once. An update merely queued for later would
            // leave the count unchanged.
            dialog.SetPercent(int16_t(p));
            QCOMPARE(dialog.percent(), int16_t(p));
            if (counter.paints != before) seen << p;
        }
        QCOMPARE(seen, repaintedAt);
    }

    void barFillsItsShareOfTheWidth_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("share");
        QTest::newRow("0%") << 0 << 0.0;
        QTest::newRow("25%") << 25 << 0.25;
        QTest::newRow("50%") << 50 << 0.5;
        QTest::newRow("100%") << 100 << 1.0;
        QTest::newRow("150% is clipped") << 150 << 1.0;
    }
    void barFillsItsShareOfTheWidth() {
        QFETCH(int, percent);
        QFETCH(double, share);
        ProgressDialog dialog(frame.get(), 1);
        dialog.SetPercent(int16_t(percent));
        // The outline takes a pixel at each end of the filled part.
        const double width = dialog.Control(ProgressDialog::kBarId)->width();
        // Three pixels of tolerance cover the two of the outline and one of rounding. On a bar 300
        // pixels wide that is 0.01, so 25% passes with a share from 0.24 to 0.26.
        QVERIFY2(qAbs(FilledShare(dialog) - share) <= 3.0 / width,
                 qPrintable(QString::number(FilledShare(dialog))));
    }

    void cancelButtonStopsButKeepsTheDialog() {
        ProgressDialog dialog(frame.get(), 1);
        auto* cancel = dialog.ControlAs<QPushButton>(ProgressDialog::kCancelId);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!dialog.keepGoing());
        // Pump reports the cancel as false, which tells the working loop to stop. The dialog stays
        // up until its owner destroys it.
        QVERIFY(!dialog.Pump());
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton); // a second press changes nothing
        QVERIFY(!dialog.keepGoing());
        QVERIFY(dialog.isVisible());
    }

    void escapeCancels() {
        ProgressDialog dialog(frame.get(), 1);
        // QDialog by itself answers Esc with reject(), which hides the dialog; the visibility
        // check shows that this does not happen here.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.keepGoing());
        QVERIFY(dialog.isVisible());
    }

    void enterNeitherCancelsNorCloses_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("onCancelButton");
        QTest::newRow("Return on the dialog") << int(Qt::Key_Return) << false;
        QTest::newRow("Enter on the dialog") << int(Qt::Key_Enter) << false;
        QTest::newRow("Return on the focused Cancel button") << int(Qt::Key_Return) << true;
    }
    void enterNeitherCancelsNorCloses() {
        QFETCH(int, key);
        QFETCH(bool, onCancelButton);
        ProgressDialog dialog(frame.get(), 1);
        QWidget* target = &dialog;
        if (onCancelButton) {
            // A focused push button can handle Return itself, before the dialog sees the key, so
            // this row tests a different path from the two above.
            target = dialog.Control(ProgressDialog::kCancelId);
            target->setFocus();
        }
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(dialog.keepGoing());
        QVERIFY(dialog.isVisible());
        // 0 is both the initial result and QDialog::Rejected, so this rules out accept(), which
        // would give 1. A reject() would show up in the visibility check instead.
        QCOMPARE(dialog.result(), 0);
    }

    void closeRequestCancelsWithoutClosing() {
        ProgressDialog dialog(frame.get(), 1);
        // close() sends a close event, as the title bar's button does. The dialog takes it as a
        // cancel and refuses to close.
        dialog.close();
        QVERIFY(!dialog.keepGoing());
        QVERIFY(dialog.isVisible());
    }

    void cancelWaitingWhenTheLastUnitEndsIsSeenByTheLastPump() {
        ProgressDialog dialog(frame.get(), 1);
        // With an interval of zero no Pump falls within it, so each call runs the waiting events.
        dialog.SetPumpInterval(std::chrono::milliseconds(0));
        QVERIFY(dialog.Pump());
        // The queued connection posts the click instead of running it, like a user's click that
        // arrives while the program is busy.
        QMetaObject::invokeMethod(dialog.Control(ProgressDialog::kCancelId), "click", Qt::QueuedConnection);
        QVERIFY(dialog.keepGoing()); // nothing ran yet
        // The events run before the answer is formed, so the click delivered by this very call
        // already makes it false.
        QVERIFY(!dialog.Pump());
    }

    // The call after the loop: a Cancel click waiting in the queue is seen even within the
    // interval, where Pump would skip it.
    void pumpAllSeesACancelWaitingWithinTheInterval() {
        ProgressDialog dialog(frame.get(), 1);
        dialog.SetPumpInterval(std::chrono::hours(1));
        // The first call runs the events and starts the hour, so the next Pump falls within the
        // interval.
        QVERIFY(dialog.Pump());
        QMetaObject::invokeMethod(dialog.Control(ProgressDialog::kCancelId), "click", Qt::QueuedConnection);
        QVERIFY(dialog.Pump()); // within the interval: the click still waits
        QVERIFY(!dialog.PumpAll());
        QVERIFY(!dialog.keepGoing());
    }

    void pumpSkipsEventsWithinItsIntervalButAnswersAtOnce() {
        ProgressDialog dialog(frame.get(), 1);
        dialog.SetPumpInterval(std::chrono::hours(1));
        EventSink sink;
        // postEvent takes ownership of the event, which must therefore come from new and is not
        // deleted here.
        QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
        QVERIFY(dialog.Pump()); // first call runs the events
        QCOMPARE(sink.delivered, 1);
        QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
        QVERIFY(dialog.Pump()); // within the interval: answers without running them
        QCOMPARE(sink.delivered, 1);
        // The click goes to the button directly rather than waiting for Pump to deliver it, so
        // keepGoing changes while the interval is still running.
        QTest::mouseClick(dialog.ControlAs<QPushButton>(ProgressDialog::kCancelId), Qt::LeftButton);
        QVERIFY(!dialog.Pump()); // but the answer is always the current one
        dialog.SetPumpInterval(std::chrono::milliseconds(0));
        // The interval no longer holds anything back, so the second posted event has arrived by
        // the end of this call and the count goes from 1 to 2.
        dialog.Pump();
        QCOMPARE(sink.delivered, 2);
    }

    void factoryShowsADialogOverTheFrameAndDestroysIt() {
        ProgressDialogFactory factory(frame.get());
        // The factory is a local object, so the previous one is kept and put back at the end; the
        // global setting must not point to a factory that has gone out of scope.
        ProgressFactory* old = SetProgressFactory(&factory);
        std::unique_ptr<Progress> progress = OpenProgress(2);
        // The dialog is reached as a child of the frame because OpenProgress hands out only the
        // Progress interface.
        auto dialogs = frame->findChildren<ProgressDialog*>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.front()->redrawStep(), int16_t(2));
        QVERIFY(dialogs.front()->isVisible());
        progress->SetTitle("Merging Catalog...");
        QCOMPARE(dialogs.front()->windowTitle(), QStringLiteral("Merging Catalog..."));
        progress.reset();
        // Checked without running events, so the dialog has to be destroyed together with the
        // progress object, not by a deferred delete.
        QVERIFY(frame->findChildren<ProgressDialog*>().isEmpty());
        SetProgressFactory(old);
    }

    void progressOutlivingItsFrameReportsCancel() {
        ProgressDialogFactory factory(frame.get());
        std::unique_ptr<Progress> progress = factory.Open(1);
        // Deleting the frame deletes the dialog as its child, while the progress object lives on.
        // It must notice this: SetPercent has to do no harm and Pump has to answer false, so that
        // the operation stops.
        frame.reset(); // the program ends under the operation
        progress->SetPercent(10);
        QVERIFY(!progress->Pump());
    }

private:
    // Parent of the dialogs; null outside a test and after a test has reset it.
    std::unique_ptr<QWidget> frame;
};

QTEST_MAIN(ProgressDialogTest)
#include "ProgressDialog_test.moc"
