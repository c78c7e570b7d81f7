// The three statistics dialogs from their templates: captions, labels, field ids at their
// positions, the text forms of given figures, and OK.
#include "views/gui/StatisticsDialogs.h"

#include "support/gui/QtTestSupport.h"
#include "views/gui/WindowResources.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace shelfmap;

namespace {

// An expected position for one control. The rectangle is in dialog units and goes through ToPixels
// before comparing, so the numbers below hold whatever font the dialog is laid out in.
struct Placed {
    int id;
    DialogUnitsRect rect;
};

// Where a field must sit, in dialog units.
void CheckPlaces(const TemplateDialog& dialog, const std::vector<Placed>& places) {
    // QVERIFY2 and QCOMPARE return from this helper only: the first bad control ends the loop and
    // marks the test failed, but the calling test goes on with its next line.
    for (const Placed& place : places) {
        QWidget* control = dialog.Control(place.id);
        QVERIFY2(control != nullptr, qPrintable(QString::number(place.id)));
        QCOMPARE(control->geometry(), dialog.ToPixels(place.rect));
    }
}

// The labels of the rows: the template's static texts, and the one Disk Statistics may name
// otherwise (id 115, the used space's).
QStringList Labels(const TemplateDialog& dialog) {
    // The texts come in the order of Controls(), and the tests compare whole lists, so a label
    // that moves in that order fails as surely as one that changes. Several controls share the id
    // -1, so they can't be fetched one by one through Control(). A label with a pixmap is passed
    // over.
    QStringList labels;
    for (const auto& [id, widget] : dialog.Controls())
        if (auto* label = qobject_cast<QLabel*>(widget);
            label != nullptr && (id == -1 || id == 115) && label->pixmap().isNull())
            labels << label->text();
    return labels;
}

bool HasIcon(const TemplateDialog& dialog) {
    for (const auto& [id, widget] : dialog.Controls())
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->pixmap().isNull())
            return true;
    return false;
}

} // namespace

class StatisticsDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the window resources are set up before any dialog is
    // built.
    void initTestCase() { InitWindowResources(); }

    void catalogStatistics() {
        // The figures needn't agree (more space is used than exists): the dialog must show what it
        // is given and work out nothing but the Mb texts.
        CatalogStatistics figures;
        figures.volumes = 3;
        figures.totalSpace = 1457664;
        figures.usedSpace = 1234567890;
        figures.freeSpace = 2500000;
        figures.files = 1234;
        figures.residency = 5.5;
        CatalogStatisticsDialog dialog(figures, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Catalog Statistics"));
        // Only the size of the rectangle is compared; its first two numbers, the position, play no
        // part.
        QCOMPARE(dialog.size(), dialog.ToPixels({48, 39, 203, 121}).size());
        QCOMPARE(Labels(dialog), (QStringList{"Volumes in Catalog", "Total Disk Space", "Total Used Space",
                                              "Total Free Space", "Total Files", "Residency"}));
        // A megabyte here is 1,000,000 bytes: 1457664 gives 1.46, where 1048576 would give 1.39.
        // The number is padded to six characters, and a longer one such as 1234.57 widens the text
        // instead of being cut.
        const std::vector<std::pair<int, QString>> texts = {
            {101, "3"},       {102, "1457664"},  {107, "  1.46Mb"}, {103, "1234567890"}, {108, "1234.57Mb"},
            {104, "2500000"}, {109, "  2.50Mb"}, {105, "1234"},     {106, "5.50%"},
        };
        for (const auto& [id, text] : texts)
            QCOMPARE(dialog.FieldText(id), text);
        CheckPlaces(dialog, {{101, {94, 12, 64, 8}},
                             {102, {94, 24, 62, 8}},
                             {107, {159, 24, 37, 8}},
                             {103, {94, 36, 62, 8}},
                             {108, {159, 36, 37, 8}},
                             {104, {94, 48, 62, 8}},
                             {109, {159, 48, 37, 8}},
                             {105, {94, 60, 62, 8}},
                             {106, {94, 72, 64, 8}},
                             {110, {5, 10, 193, 73}},
                             {111, {0, 90, 203, 2}},
                             {1, {85, 96, 32, 20}}});
        QVERIFY(HasIcon(dialog));
    }

    void diskStatistics() {
        DiskStatistics figures;
        figures.volumeNumber = 40001; // a plain number, not the display form
        figures.label = "BACKUP_DISK";
        figures.catalogued = "02/28/1994";
        figures.totalSpace = 1457664;
        figures.usedSpace = 1000;
        figures.freeSpace = 1456664;
        figures.files = 2;
        // Already a percentage: 1000 of 1457664 bytes is 0.0686 percent, shown as 0.07%.
        // Multiplying by 100 again would show 6.86%.
        figures.residency = 0.0686;
        figures.smallest = 10;
        figures.largest = 990;
        figures.average = 500;
        DiskStatisticsDialog dialog(figures, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Disk Statistics"));
        QCOMPARE(dialog.size(), dialog.ToPixels({23, 18, 158, 176}).size());
        QCOMPARE(Labels(dialog),
                 (QStringList{"Volume Number", "Volume_Label", "Cataloged On", "Total Disk Space",
                              "Total Used Space", "Total Free Space", "Total Files", "Smallest File Size",
                              "Largest File Size", "Average File Size", "Residency"}));
        // Ids belong to one dialog only: 107 is the smallest file here, but the total in Mb in the
        // catalog's dialog.
        const std::vector<std::pair<int, QString>> texts = {
            {112, "40001"}, {110, "BACKUP_DISK"}, {111, "02/28/1994"}, {102, "1457664"},
            {103, "1000"},  {104, "1456664"},     {105, "2"},          {107, "10"},
            {108, "990"},   {109, "500"},         {106, "0.07%"},
        };
        for (const auto& [id, text] : texts)
            QCOMPARE(dialog.FieldText(id), text);
        // The two arrays run in parallel, from the top row to the bottom: rows are 12 units apart,
        // from 11 to 131, and the ids follow the screen, not their numbers. A new row needs an
        // entry in both and a higher loop limit.
        const int ys[] = {11, 23, 35, 47, 59, 71, 83, 95, 107, 119, 131};
        const int ids[] = {112, 110, 111, 102, 103, 104, 105, 107, 108, 109, 106};
        std::vector<Placed> places;
        for (int i = 0; i < 11; ++i)
            places.push_back({ids[i], {87, ys[i], 64, 8}});
        places.push_back({113, {6, 8, 147, 133}});
        places.push_back({114, {0, 146, 158, 2}});
        places.push_back({1, {63, 150, 32, 20}});
        CheckPlaces(dialog, places);
        QVERIFY(HasIcon(dialog));
    }

    void searchStatistics() {
        SearchStatistics figures;
        figures.filesFound = 3000;
        figures.smallest = 0;
        figures.largest = 2147483647;
        figures.average = 715827882;
        figures.total = 2147483647;
        std::string argument = "*.EXE";
        SearchStatisticsDialog dialog(figures, argument, nullptr);
        argument = "changed"; // the dialog keeps its own copy
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Search Statistics"));
        QCOMPARE(dialog.size(), dialog.ToPixels({31, 49, 211, 139}).size());
        QCOMPARE(Labels(dialog), (QStringList{"Search Argument", "Total Files", "Smallest File Size",
                                              "Largest File Size", "Average File Size", "Total Size"}));
        // Read after the caller's string was changed, so a dialog that held only a reference to it
        // would fail on field 106.
        const std::vector<std::pair<int, QString>> texts = {
            {106, "*.EXE"},      {101, "3000"},      {102, "0"},
            {103, "2147483647"}, {104, "715827882"}, {105, "2147483647"},
        };
        for (const auto& [id, text] : texts)
            QCOMPARE(dialog.FieldText(id), text);
        // Field 106 is 19 units high against 8 for the figures, which leaves room for a second
        // line of the argument.
        CheckPlaces(dialog, {{106, {79, 11, 123, 19}},
                             {101, {79, 33, 123, 8}},
                             {105, {79, 81, 123, 8}},
                             {107, {6, 8, 200, 88}},
                             {108, {0, 106, 211, 2}},
                             {1, {89, 112, 32, 20}}});
        // An argument shown whole gets no tooltip; the next test covers one that is cut.
        QVERIFY(dialog.Control(106)->toolTip().isEmpty());
    }

    void aSearchArgumentLongerThanTwoLinesEndsInDots() {
        const std::string argument =
            "*.EXE  Sizes 1000 - 999999  Dates 01/01/1990 - 12/31/1995 and a good deal more text than fits";
        SearchStatisticsDialog dialog(SearchStatistics{}, argument, nullptr);
        const QString shown = dialog.FieldText(106);
        // Where the cut falls depends on the font, so no exact text is expected. With the three
        // dots taken off, the rest must be the beginning of the argument, which rules out a cut in
        // the middle, and the tooltip must hold all of it.
        QVERIFY(shown.endsWith(QLatin1String("...")));
        QVERIFY(QString::fromStdString(argument).startsWith(shown.chopped(3)));
        QCOMPARE(dialog.Control(106)->toolTip(), QString::fromStdString(argument));
    }

    // No figure is cut off: from an empty catalog to the totals of a thousand large disks, every
    // field's text fits inside the field.
    void everyFigureFitsItsField_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("a large disk") << qint64(2147483647);
        // The cast comes before the multiplication, so the product is worked out in 64 bits;
        // 8589934588 would overflow an int.
        QTest::newRow("four large disks") << qint64(4) * 2147483647;
        QTest::newRow("ten large disks") << qint64(10) * 2147483647;
        QTest::newRow("a thousand large disks") << qint64(1000) * 2147483647;
    }
    void everyFigureFitsItsField() {
        QFETCH(qint64, bytes);
        // The values fill the members in order: volumes, total, used, free, files, residency. Free
        // space is the remainder, not a second half, so an odd total still adds up: 2147483647
        // splits into 1073741823 and 1073741824. Only the bytes vary; even the "empty" row has
        // 99999999 files and 100.00%.
        CatalogStatisticsDialog dialog(
            CatalogStatistics{1000, bytes, bytes / 2, bytes - bytes / 2, 99999999, 100.0}, nullptr);
        for (int id = 101; id <= 109; ++id) {
            const auto* field = dialog.ControlAs<QLabel>(id);
            QVERIFY2(field != nullptr, qPrintable(QString::number(id)));
            // Measured in the field's own font. The dialog needn't be shown, as its controls have
            // their geometry once it is built.
            const int needed = field->fontMetrics().horizontalAdvance(field->text());
            QVERIFY2(needed <= field->width(), qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels of %4")
                                                              .arg(id)
                                                              .arg(field->text())
                                                              .arg(needed)
                                                              .arg(field->width())));
        }
    }

    void okCloses() {
        CatalogStatisticsDialog dialog(CatalogStatistics{}, nullptr);
        QCOMPARE(dialog.FieldText(106), QStringLiteral("0.00%"));
        // show() returns at once, where exec() would wait for the click that comes below.
        dialog.show();
        auto* ok = dialog.ControlAs<QPushButton>(1);
        QVERIFY(ok != nullptr);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        ok->click();
        // A new dialog's result is 0, Rejected, so Accepted can only come from the click, which is
        // handled before click() returns.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(StatisticsDialogsTest)
#include "StatisticsDialogs_test.moc"
