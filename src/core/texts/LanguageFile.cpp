/*
 * Reads a language file as an INI document and pulls out a window's numbered texts and the
 * credits. read loads the bytes under a size cap and reports ignored files, and texts walks the
 * keys upward from l0001.
 */
#include "core/texts/LanguageFile.h"

#include "core/common/DroppedFile.h"

namespace {

const QString kEndMarker = QStringLiteral("end-of-trans");

} // namespace

LanguageFile LanguageFile::read(const QString& path)
{
    const DroppedFile file = readDroppedFile(path, MaxBytes);
    reportIgnoredFile(path, file);
    return file.wasRead() ? fromBytes(file.bytes) : LanguageFile();
}

LanguageFile LanguageFile::fromBytes(const QByteArray& bytes)
{
    LanguageFile file;
    file.m_document = IniDocument::fromBytes(bytes);
    return file;
}

QString LanguageFile::keyOf(int number)
{
    return QStringLiteral("l%1").arg(number, 4, 10, QLatin1Char('0'));
}

QStringList LanguageFile::texts(const QString& section) const
{
    const QHash<QString, QString> entries = m_document.entries(section);
    QStringList texts;
    for (int n = 1; n <= MaxKeys; ++n) {
        // A missing key defaults to the end marker, so a gap stops the walk just as "end-of-trans"
        // does. With l0001, l0002 and l0004 present, two texts come back.
        const QString text = entries.value(keyOf(n), kEndMarker);
        if (text == kEndMarker)
            break;
        texts << text;
    }
    return texts;
}

QString LanguageFile::languageName() const
{
    return m_document.value(QStringLiteral("credits"), keyOf(1), QStringLiteral("N/A"));
}

QString LanguageFile::translator() const
{
    return m_document.value(QStringLiteral("credits"), keyOf(2), QStringLiteral("N/A"));
}
