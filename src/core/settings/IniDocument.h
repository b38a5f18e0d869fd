#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// A private-profile (INI) file in memory, read and written by the rules of the platform's
// profile functions, so that hand-edited files read as they always did:
//
// - A section header is a line whose first non-blank character is "[" and which holds a "]";
//   the name runs to the last "]". A "[" line without "]" is an ordinary line of its section.
// - Any other non-blank line of a section is an entry: the key is the text before the first "=",
//   the value what follows, blanks around both dropped and one pair of matching quotes removed.
//   A line without "=" is a key without a value: reading it gives the default, writing it turns
//   that line into "key=value" in place. Lines starting with ";" are comments.
// - Names match without regard to letter case; the first section and the first key of a name win.
// - A value ends at a NUL character and is cut to 254 characters; a trailing end-of-file mark
//   (byte 1A) is not part of the file.
// - A write keeps every other line as it stood and the file's spelling of an existing key; the
//   value loses its leading blanks and tabs (trailing ones stay) and every NUL, CR and LF, so it
//   can never add a line. A key that reads as the value already keeps its line, quotes and all.
//   A new key goes after the last entry of its section, a new section at the end.
// - The text is Windows-1252, or UTF-8 / UTF-16 when the file starts with that byte-order mark;
//   a write keeps the encoding, and turns a Windows-1252 file into UTF-8 with a byte-order mark
//   when a value has characters the code page lacks, so no character is ever lost.
class IniDocument
{
public:
    enum class Encoding
    {
        Windows1252,
        Utf8,    // with a byte-order mark
        Utf16LE, // with a byte-order mark
        Utf16BE, // with a byte-order mark
    };

    static constexpr int MaxValueLength = 254;
    // A file larger than this is taken for no INI file at all: it is not read.
    static constexpr qsizetype MaxFileBytes = qsizetype(1) << 20;

    IniDocument() = default;
    static IniDocument fromBytes(const QByteArray& bytes);

    // The stored value, or fallback when the section, the key or its "=" is missing.
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    // Every key of the section that has a value, by its name in lower case, as value() reads it.
    QHash<QString, QString> entries(const QString& section) const;
    // False when nothing changed (the key already read as that value, or a name is empty).
    bool setValue(const QString& section, const QString& key, const QString& value);

    QByteArray toBytes() const;
    Encoding encoding() const { return m_encoding; }
    bool isEmpty() const { return m_lines.empty(); }

private:
    struct Line
    {
        QString text;
        QString end; // "\r\n", "\n", "\r", or empty for an unterminated last line
    };
    struct Place
    {
        qsizetype header = -1;    // line of the section header
        qsizetype lastEntry = -1; // last non-blank line of the section
        qsizetype entry = -1;     // line of the key
    };
    Place find(const QString& section, const QString& key) const;
    QString newLineEnd() const;

    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Windows1252;
};
