#pragma once

#include "core/settings/IniDocument.h"

#include <QStringList>

// language.ini: texts that replace the design texts of the windows, one section per window, and
// the credits of the translation. A window's texts are its keys l0001, l0002, ... in turn, up to
// the first key that is missing or reads "end-of-trans"; a later key is never read. Without the
// file every window keeps its design texts.
class LanguageFile
{
public:
    // A file larger than this is no language file; the design texts stay.
    static constexpr qsizetype MaxBytes = qsizetype(4) << 20;
    static constexpr int MaxKeys = 9999;

    LanguageFile() = default;
    // Reads the file once; a missing, unreadable or oversized file, or one that is no regular
    // file, gives no texts (the last three are said on the terminal).
    static LanguageFile read(const QString& path);
    static LanguageFile fromBytes(const QByteArray& bytes);

    // The section's texts in key order: element 0 is l0001.
    QStringList texts(const QString& section) const;
    // Credits: the language's name and its translator; "N/A" when not given.
    QString languageName() const;
    QString translator() const;

    // "l0001" for 1.
    static QString keyOf(int number);

private:
    IniDocument m_document;
};
