#include "common/gui/Resources.h"

#include <QFile>
#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace. The resource files sit in a static
// library, so without these calls the linker would drop them.
static void InitShelfmapResources() {
    Q_INIT_RESOURCE(dialogs);
    Q_INIT_RESOURCE(icons);
}

namespace shelfmap {

void InitResources() {
    static const bool done = (InitShelfmapResources(), true);
    (void)done;
}

DialogTemplate LoadDialogTemplate(const QString& name) {
    InitResources();
    QFile file(QStringLiteral(":/dialogs/%1.dlg").arg(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("dialog template %s is missing", qPrintable(name));
    const QByteArray bytes = file.readAll();
    std::string error;
    auto parsed = ParseDialogTemplate(std::string_view(bytes.constData(), size_t(bytes.size())), &error);
    if (!parsed) qFatal("dialog template %s: %s", qPrintable(name), error.c_str());
    return *parsed;
}

QPixmap LoadIconPixmap(const QString& name) {
    InitResources();
    return QPixmap(QStringLiteral(":/icons/%1.xpm").arg(name.toLower()));
}

} // namespace shelfmap
