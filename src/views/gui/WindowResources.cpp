/*
 * Registers the compiled-in resources on first need and serves list bitmaps from a cache that
 * lasts as long as the program.
 */
#include "views/gui/WindowResources.h"

#include "common/gui/Resources.h"

#include <QHash>

// Q_INIT_RESOURCE must be used outside any namespace; the resources sit in a static library.
static void InitFrameQrc() {
    Q_INIT_RESOURCE(frame);
}

namespace shelfmap {
namespace {

constexpr const char* kBitmapNames[] = {"FOLDER", "EXEFILE", "OTHER", "TIME",  "DATE",    "SIZE", "FREE",
                                        "ZIP",    "PICTURE", "DRIVE", "QMARK", "DISK720", nullptr};

} // namespace

void InitWindowResources() {
    // The static's initializer runs once, so later calls cost only a check.
    static const bool done = (InitResources(), InitFrameQrc(), true);
    (void)done;
}

const QPixmap& ListBitmap(const std::string& name) {
    static QHash<QString, QPixmap> loaded;
    // Lower case makes "ZIP" and "zip" share one cache entry and one resource path.
    const QString key = QString::fromStdString(name).toLower();
    auto it = loaded.find(key);
    if (it == loaded.end()) {
        InitWindowResources();
        QPixmap bitmap(QStringLiteral(":/bitmaps/%1.xpm").arg(key));
        if (bitmap.isNull()) {
            bitmap = QPixmap(key == QLatin1String("drive") ? 27 : 14, 14);
            bitmap.fill(Qt::transparent);
        }
        it = loaded.insert(key, bitmap);
    }
    return *it;
}

const char* const* ListBitmapNames() {
    // No count is given: callers read up to the closing nullptr.
    return kBitmapNames;
}

QString HelpDocumentPath() {
    InitWindowResources();
    return QStringLiteral(":/help/shelfmap.html");
}

} // namespace shelfmap
