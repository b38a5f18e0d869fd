/*
 * Makes outside text usable as one file name by replacing refused characters, then cuts it to a
 * byte budget measured in the file system's encoding.
 */
#include "core/common/FileName.h"

#include <QFile>

QString fileNameOf(const QString& text)
{
    QString safe = text;
    for (QChar& c : safe)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    // These two names would mean the folder or its parent; ".." becomes "__".
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe.fill(u'_');
    return safe;
}

QString cutToBytes(const QString& text, qsizetype maxBytes)
{
    if (QFile::encodeName(text).size() <= maxBytes)
        return text;
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured and kept as one unit, so the cut never splits a character.
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        bytes += QFile::encodeName(text.mid(end, length)).size();
        if (bytes > maxBytes)
            break;
        end += length;
    }
    return text.left(end);
}
