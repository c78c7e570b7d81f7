// The look bundle's keyboard focus frame: with BWCC.qss loaded, a dialog's push button (plain and
// default), check box, radio button and list look different when they have the keyboard focus,
// and keep their size and size hint, so that moving the focus moves nothing.
#include "frame/gui/LookBundle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace shelfmap;

// Grabs an image of each control without and with the keyboard focus under the real style sheet.
// The images must differ while size and size hint stay equal.
class LookBundleTest : public QObject {
    Q_OBJECT
private slots:
    // Set once for all rows, because the sheet applies to the whole application; cleanupTestCase
    // takes it off again.
    void initTestCase() {
        QVERIFY(LoadLookBundle(*qApp, QStringLiteral(SHELFMAP_SOURCE_DIR "/src/resources")));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void focusedControlsShowAFrameAndKeepTheirSize_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("push button") << "button";
        QTest::newRow("default button") << "default";
        QTest::newRow("check box") << "check";
        QTest::newRow("radio button") << "radio";
        QTest::newRow("list") << "list";
    }
    void focusedControlsShowAFrameAndKeepTheirSize() {
        QFETCH(QString, kind);
        QDialog dialog;
        dialog.resize(300, 200);
        QWidget* control = nullptr;
        if (kind == QLatin1String("button") || kind == QLatin1String("default")) {
            auto* button = new QPushButton(QStringLiteral("Cancel"), &dialog);
            // A push button in a dialog is auto-default unless told otherwise and would become the
            // default button on getting the focus. That alone could change its look and hide a
            // missing focus frame.
            button->setAutoDefault(false);
            button->setDefault(kind == QLatin1String("default"));
            control = button;
        } else if (kind == QLatin1String("check")) {
            control = new QCheckBox(QStringLiteral("Analyse ZIP's"), &dialog);
        } else if (kind == QLatin1String("radio")) {
            control = new QRadioButton(QStringLiteral("Verbose"), &dialog);
        } else {
            auto* list = new QListWidget(&dialog);
            list->addItems({QStringLiteral("[-a-] /media/floppy"), QStringLiteral("Add Folder as Drive...")});
            control = list;
        }
        control->setGeometry(20, 20, 160, kind == QLatin1String("list") ? 100 : 28);
        // Something else in the dialog takes the focus first.
        auto* other = new QPushButton(QStringLiteral("OK"), &dialog);
        // Starts at y = 150, below the tallest control, the list, which ends at 120, so the two
        // never overlap.
        other->setGeometry(20, 150, 80, 28);
        dialog.show();
        dialog.activateWindow();
        // hasFocus() is true only in the active window, so the focus checks must wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        other->setFocus(Qt::OtherFocusReason);
        QVERIFY(!control->hasFocus());
        const QSize size = control->size();
        const QSize hint = control->sizeHint();
        // Size, hint and image are taken before the focus moves; they are the baseline for the
        // comparisons below.
        const QImage without = control->grab().toImage();

        control->setFocus(Qt::OtherFocusReason);
        QVERIFY(control->hasFocus());
        const QImage with = control->grab().toImage();
        QCOMPARE(control->size(), size);
        QCOMPARE(control->sizeHint(), hint);
        QVERIFY2(with != without, "the focused control looks the same");
    }
};

// The data function gives five rows, so the test body runs five times, with a new dialog each
// time.
QTEST_MAIN(LookBundleTest)
#include "LookBundle_test.moc"
