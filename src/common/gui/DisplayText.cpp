/*
 * Decodes bytes as UTF-8 and, on any error, rereads the whole text as Latin-1, never mixing the
 * two.
 */
#include "common/gui/DisplayText.h"

#include <QStringDecoder>

namespace shelfmap {

QString DisplayText(const std::string& bytes) {
    // Stateless makes a character cut off at the end count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

} // namespace shelfmap
