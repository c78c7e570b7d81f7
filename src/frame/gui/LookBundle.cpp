/*
 * Reads a style sheet file and applies it to the whole application; a failure returns before the
 * current look changes.
 */
#include "frame/gui/LookBundle.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace shelfmap {

bool LoadLookBundle(QApplication& application, const QString& directory) {
    QFile bundle(QDir(directory).filePath(QString::fromLatin1(kLookBundleName)));
    if (!bundle.open(QIODevice::ReadOnly)) return false;
    const QString sheet = QString::fromUtf8(bundle.readAll());
    // Whitespace alone counts as empty, and so does a read that yields nothing.
    if (sheet.trimmed().isEmpty()) return false;
    application.setStyleSheet(sheet);
    return true;
}

} // namespace shelfmap
