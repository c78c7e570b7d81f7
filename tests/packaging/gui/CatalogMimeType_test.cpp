// The file type a desktop gives a catalog: the shared-mime-info entry installed with the package
// (packaging/shelfmap-catalog.xml), compiled with update-mime-database into a private data
// directory and asked through Qt's MIME database, as a Qt desktop asks it. A catalog the program
// saves is known by its first bytes under any name; no other file is claimed for its name alone.
#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "support/gui/QtTestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>

namespace shelfmap {

namespace fs = std::filesystem;

namespace {

constexpr char kCatalogType[] = "application/x-shelfmap-catalog";

enum class Content { SavedCatalog, OtherName, NameWithoutNul, WrongTag, Text };

QByteArray Bytes(Content content, const QByteArray& saved) {
    QByteArray bytes = saved;
    switch (content) {
    case Content::SavedCatalog:
        return saved;
    case Content::OtherName:
        bytes[8] = 'x';
        return bytes; // "Shelfmax"
    case Content::NameWithoutNul:
        bytes[9] = 'p';
        return bytes; // "Shelfmapp"
    case Content::WrongTag:
        bytes[0] = 0;
        return bytes; // a volume record first
    case Content::Text:
        return QByteArray("Shelfmap catalog notes\n");
    }
    return {};
}

} // namespace

class CatalogMimeTypeTest : public QObject {
    Q_OBJECT
    std::optional<test::FrameTestScope> scope_;
    QByteArray saved_;

private slots:
    void initTestCase() {
        test::UseQtTestFailureHook();
        scope_.emplace();
        // The compiled database goes into a data directory of its own, looked at before the
        // system's; Qt reads the directories when the database is first used, below.
        const fs::path data = test::TempHome::MakeDir("data");
        fs::create_directories(data / "mime" / "packages");
        fs::copy_file(test::SourcePath("packaging/shelfmap-catalog.xml"),
                      data / "mime/packages/shelfmap.xml");
        QProcess update;
        update.start(QStringLiteral("update-mime-database"), {test::ToQString(data / "mime")});
        QVERIFY(update.waitForFinished(60000));
        QCOMPARE(update.exitStatus(), QProcess::NormalExit);
        QVERIFY2(update.exitCode() == 0, update.readAllStandardError().constData());
        QVERIFY(fs::exists(data / "mime" / "mime.cache"));
        qputenv("XDG_DATA_HOME", data.string().c_str());
        qputenv("XDG_DATA_DIRS", "/usr/share");

        // A catalog as the program writes it: an empty one holds the header record alone.
        const fs::path file = test::TempHome::MakeDir("saved") / "shelf.cat";
        Catalog catalog;
        QVERIFY(SaveCatalog(catalog, file.string()).Succeeded());
        QFile read(test::ToQString(file));
        QVERIFY(read.open(QIODevice::ReadOnly));
        saved_ = read.readAll();
        QVERIFY(saved_.size() >= 10);
    }

    void cleanupTestCase() { scope_.reset(); }

    void typeOfAFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("byContentOnly");
        QTest::addColumn<bool>("isCatalog");
        QTest::newRow("saved catalog") << "shelf.cat" << int(Content::SavedCatalog) << false << true;
        QTest::newRow("saved catalog without extension")
            << "shelf" << int(Content::SavedCatalog) << true << true;
        QTest::newRow("saved catalog renamed .dat")
            << "disks.dat" << int(Content::SavedCatalog) << true << true;
        QTest::newRow("another program's name") << "other" << int(Content::OtherName) << true << false;
        QTest::newRow("name not ended by NUL") << "longer" << int(Content::NameWithoutNul) << true << false;
        QTest::newRow("no header tag") << "volume" << int(Content::WrongTag) << true << false;
        QTest::newRow("text named .cat") << "notes.cat" << int(Content::Text) << false << false;
        QTest::newRow("another program's file named .cat")
            << "other.cat" << int(Content::OtherName) << false << false;
        QTest::newRow("text") << "notes" << int(Content::Text) << true << false;
    }

    void typeOfAFile() {
        QFETCH(QString, name);
        QFETCH(int, content);
        QFETCH(bool, byContentOnly);
        QFETCH(bool, isCatalog);
        const QString path = QDir(test::ToQString(test::TempHome::MakeDir("files"))).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Bytes(Content(content), saved_));
        file.close();
        const QMimeDatabase database;
        const QMimeType type = database.mimeTypeForFile(path, byContentOnly ? QMimeDatabase::MatchContent
                                                                            : QMimeDatabase::MatchDefault);
        QCOMPARE(type.name() == QLatin1String(kCatalogType), isCatalog);
    }

    // The type is the one the desktop entry opens (packaging/volmpcat.desktop).
    void theDesktopEntryOpensTheType() {
        const QMimeDatabase database;
        QVERIFY(database.mimeTypeForName(QLatin1String(kCatalogType)).isValid());
        std::ifstream entry(test::SourcePath("packaging/volmpcat.desktop"));
        std::string line;
        bool listed = false;
        while (std::getline(entry, line))
            if (line.rfind("MimeType=", 0) == 0)
                listed = line.find(std::string(kCatalogType) + ";") != std::string::npos;
        QVERIFY(listed);
    }
};

} // namespace shelfmap

QTEST_GUILESS_MAIN(shelfmap::CatalogMimeTypeTest)
#include "CatalogMimeType_test.moc"
