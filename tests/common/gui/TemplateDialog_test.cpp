// The dialog builder: controls found by id, dialog units turned into pixels with the dialog
// font's metrics, frames kept behind the controls they enclose.
#include "common/gui/ProgressDialog.h"
#include "common/gui/Resources.h"
#include "common/gui/TemplateDialog.h"
#include "support/gui/QtTestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <string>

using namespace shelfmap;

// Each private slot is a test of its own that builds a dialog from template text, or takes a
// ready-made one, and then reads back the resulting widgets. Slots ending in _data supply rows,
// and the slot of the same name runs once per row. The tests share the one QApplication, so its
// font and style sheet are the state that can leak between them; both must be set before a dialog
// is constructed and put back afterwards.
class TemplateDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appFont = QApplication::font(); }
    // Qt Test calls this after every test and every data row, even when a failed check has
    // returned early, so a font set by one row cannot distort the measurements of the next.
    void cleanup() { QApplication::setFont(appFont); }

    void controlsAreFoundByIdInTemplateOrder() {
        TemplateDialog dialog(test::ParsedTemplate("dialog T 0 0 100 50 \"Title\" caption\n"
                                                   "control 10 ltext 4 4 40 8 \"&Name:\"\n"
                                                   "control 11 edit 4 14 60 12 \"abc\" readonly\n"
                                                   "control -1 ctext 4 30 20 8 \"x\"\n"
                                                   "control -1 ctext 30 30 20 8 \"y\"\n"
                                                   "control 1 defbutton 70 4 26 14 \"OK\"\n"),
                              nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Title"));
        auto* edit = dialog.ControlAs<QLineEdit>(11);
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        QVERIFY(edit->isReadOnly());
        // The label becomes the buddy of the edit that follows it in the template, which is what
        // lets the mnemonic in "&Name:" move the focus there.
        QCOMPARE(dialog.ControlAs<QLabel>(10)->buddy(), edit);
        QCOMPARE(dialog.ControlAs<QLabel>(-1)->text(), QStringLiteral("x")); // the first of its id
        QVERIFY(dialog.Control(99) == nullptr);
        QVERIFY(dialog.ControlAs<QPushButton>(1)->isDefault());
    }

    void okButtonAcceptsAndCancelRejectsByDefault() {
        TemplateDialog dialog(test::ParsedTemplate("dialog T 0 0 100 50 \"\"\n"
                                                   "control 1 button 4 4 30 14 \"OK\"\n"
                                                   "control 2 button 40 4 30 14 \"Cancel\"\n"),
                              nullptr);
        dialog.show();
        // A new dialog's result is 0, the same as Rejected, so Accepted (1) is checked first; the
        // second click then has to turn that 1 back into 0.
        QTest::mouseClick(dialog.ControlAs<QPushButton>(1), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting hid the dialog, so it is shown again before the second click.
        dialog.show();
        QTest::mouseClick(dialog.ControlAs<QPushButton>(2), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A standard button shows its face beside the text where both fit the template's button, and
    // only its text where they do not (the progress dialog's Cancel, 32 units wide): the text is
    // never cut.
    void standardButtonTextsAreNeverCut_data() {
        QTest::addColumn<int>("widthUnits");
        QTest::addColumn<bool>("faceFits");
        QTest::newRow("narrow, as in the progress dialog") << 32 << false;
        QTest::newRow("wide") << 80 << true;
    }
    void standardButtonTextsAreNeverCut() {
        QFETCH(int, widthUnits);
        QFETCH(bool, faceFits);
        const std::string text = "dialog T 0 0 200 60 \"\"\ncontrol 2 button 8 8 " +
                                 std::to_string(widthUnits) + " 20 \"Cancel\"\n";
        // With the program's own look, whose buttons have padding and a chiselled border.
        QFile look(QStringLiteral(SHELFMAP_SOURCE_DIR "/src/resources/BWCC.qss"));
        QVERIFY(look.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(look.readAll()));
        TemplateDialog dialog(test::ParsedTemplate(text.c_str()), nullptr);
        // Cleared before the checks below, because a failing check returns at once and would leave
        // the sheet on the whole application for later tests.
        qApp->setStyleSheet(QString());
        auto* cancel = dialog.ControlAs<QPushButton>(2);
        QVERIFY(cancel != nullptr);
        // A null icon means the face was left out: expected at 32 units, not at 80.
        QCOMPARE(!cancel->icon().isNull(), faceFits);
        // The text itself fits inside the button's borders.
        QStyleOptionButton option;
        option.initFrom(cancel);
        const QRect room = cancel->style()->subElementRect(QStyle::SE_PushButtonContents, &option, cancel);
        QVERIFY(cancel->fontMetrics().horizontalAdvance(cancel->text()) <= room.width());
    }

    void radioButtonsFormGroupsFromTheGroupStyle() {
        TemplateDialog dialog(test::ParsedTemplate("dialog T 0 0 100 80 \"\"\n"
                                                   "control 1 radio 4 4 40 10 \"a\" group\n"
                                                   "control 2 radio 4 14 40 10 \"b\"\n"
                                                   "control 3 radio 4 34 40 10 \"c\" group\n"
                                                   "control 4 radio 4 44 40 10 \"d\"\n"),
                              nullptr);
        auto radio = [&](int id) { return dialog.ControlAs<QRadioButton>(id); };
        // The order matters: 3 is chosen before 2, so if all four buttons were in one group, the
        // click on 2 would clear 3 as well as 1.
        radio(1)->click();
        radio(3)->click();
        radio(2)->click();
        QVERIFY(!radio(1)->isChecked());
        QVERIFY(radio(2)->isChecked());
        QVERIFY(radio(3)->isChecked()); // the other group keeps its choice
    }

    // Four horizontal units are one average character, eight vertical units one line: a control
    // 40 units wide holds ten figures and ten average characters, whatever the font.
    void dialogUnitsFollowTheDialogFont_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("8 pt") << 8;
        QTest::newRow("20 pt") << 20;
    }
    void dialogUnitsFollowTheDialogFont() {
        QFETCH(int, pointSize);
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        // Must come before the dialog is built, since its units are turned into pixels from the
        // font in force then.
        QApplication::setFont(font);
        TemplateDialog dialog(test::ParsedTemplate("dialog T 0 0 160 64 \"\"\n"
                                                   "control 5 ltext 8 16 40 8 \"\"\n"),
                              nullptr);
        const QFontMetrics metrics(dialog.font());
        const QRect rect = dialog.Control(5)->geometry();
        // The width has to satisfy both measures, ten figures and ten average characters,
        // whichever is larger in this font; their sum serves as a loose upper limit against an
        // oversized unit.
        QVERIFY(rect.width() >= metrics.horizontalAdvance(QStringLiteral("8888888888")));
        QVERIFY(rect.width() >= 10 * metrics.averageCharWidth());
        QVERIFY(rect.width() <=
                metrics.horizontalAdvance(QStringLiteral("8888888888")) + 10 * metrics.averageCharWidth());
        QCOMPARE(rect.height(), metrics.height());
        // The remaining values are ratios of the template's numbers. If four units came to 7
        // pixels and a line to 16, the control would be 70 by 16 at x = 14 (8 of 40 units is a
        // fifth) and y = 32 (16 units are two lines), and the dialog 280 by 128.
        QCOMPARE(rect.x(), rect.width() / 5);
        QCOMPARE(rect.y(), 2 * metrics.height());
        QCOMPARE(dialog.size(), QSize(4 * rect.width(), 8 * metrics.height()));
    }

    void dialogIsPlacedOverItsParent() {
        QWidget frame;
        frame.setGeometry(100, 120, 600, 400);
        frame.show();
        // The frame must be on screen before its position is read, as the window system may still
        // move it until then.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        TemplateDialog dialog(test::ParsedTemplate("dialog T 40 16 100 50 \"\"\n"), &frame);
        const QFontMetrics metrics(dialog.font());
        // The offset counts from the parent's client area, not its outer border. 40 of the
        // dialog's 100 units give two fifths of its width, and 16 vertical units give two lines.
        QCOMPARE(dialog.pos(),
                 frame.mapToGlobal(QPoint(0, 0)) + QPoint(dialog.width() * 2 / 5, 2 * metrics.height()));
    }

    // STATUSDLG: the ticks stand at the bar's two ends, and the shaded box encloses the bar, the
    // ticks and the marks while staying behind them.
    void statusDialogLayout() {
        ProgressDialog dialog(nullptr, 1);
        const QRect bar = dialog.Control(ProgressDialog::kBarId)->geometry();
        const QRect shade = dialog.Control(ProgressDialog::kShadeId)->geometry();
        std::vector<QRect> ticks, marks;
        for (const auto& [id, widget] : dialog.Controls()) {
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->text().endsWith('%'))
                marks.push_back(widget->geometry());
            else if (id == -1 && widget->metaObject() == &QFrame::staticMetaObject)
                ticks.push_back(widget->geometry());
        }
        QCOMPARE(marks.size(), size_t(5));
        QCOMPARE(ticks.size(), size_t(5));
        // front() and back() stand for the leftmost and rightmost tick, so Controls() has to yield
        // the ticks from left to right.
        QCOMPARE(ticks.front().left(), bar.left());
        // QRect::right() is the last pixel inside the rectangle, left + width - 1. A bar at 10
        // that is 200 wide ends at 209, and the last tick may then start anywhere from 207 to 211.
        QVERIFY(qAbs(ticks.back().left() - bar.right()) <= 2);
        QVERIFY(ticks.front().top() >= bar.bottom());
        for (const QRect& r : ticks)
            QVERIFY(shade.contains(r));
        for (const QRect& r : marks)
            QVERIFY(shade.contains(r));
        QVERIFY(shade.contains(bar));
        QVERIFY(dialog.rect().contains(dialog.Control(ProgressDialog::kCancelId)->geometry()));
        // The shade is at the bottom of the stacking order and lets clicks through.
        QCOMPARE(dialog.children().indexOf(dialog.Control(ProgressDialog::kShadeId)), 0);
        QVERIFY(dialog.Control(ProgressDialog::kShadeId)->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void iconResourceIsFound() {
        QVERIFY(!LoadIconPixmap("diskcats").isNull());
        // An unknown name gives a null pixmap, so callers can test for a missing icon with
        // isNull().
        QVERIFY(LoadIconPixmap("nosuchicon").isNull());
    }

private:
    // Written once in initTestCase and only read after that; storing a test's changed font here
    // would defeat the restoring.
    QFont appFont;
};

// Supplies main(), which creates the application object before any slot runs. The .moc include
// after it is needed because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TemplateDialogTest)
#include "TemplateDialog_test.moc"
