/*
 * Holds an INI file as a list of lines, each with its own line ending, so a write changes only the
 * line it touches. fromBytes decodes by byte-order mark and splits the text into lines. find
 * locates a section and key by the platform's matching rules, and value, entries and setValue
 * build on it. storedValue reads a value for every reader. setValue may switch the encoding that
 * toBytes then uses.
 */
#include "core/settings/IniDocument.h"

#include "core/common/Cp1252.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

bool sameName(QStringView a, QStringView b)
{
    return trimmedBlanks(a).compare(trimmedBlanks(b), Qt::CaseInsensitive) == 0;
}

bool isComment(QStringView line)
{
    return trimmedBlanks(line).startsWith(u';');
}

// The section name of a header line; nothing for any other line.
std::optional<QStringView> headerName(QStringView line)
{
    const QStringView text = trimmedBlanks(line);
    const qsizetype close = text.lastIndexOf(u']');
    // close is -1 without a "]"; "[]" passes and names the empty section.
    if (!text.startsWith(u'[') || close < 1)
        return std::nullopt;
    return text.sliced(1, close - 1);
}

QStringView keyOf(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    // A line without "=" is a key as a whole.
    return trimmedBlanks(eq < 0 ? line : line.first(eq));
}

QString unquoted(QStringView text)
{
    // One pair only, double or single quotes alike: "'a'" gives a, while a lone quote character
    // stays.
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.sliced(1, text.size() - 2);
    return text.toString();
}

struct Decoded
{
    QString text;
    IniDocument::Encoding encoding;
};

Decoded decode(const QByteArray& bytes)
{
    using Encoding = IniDocument::Encoding;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.sliced(3)), Encoding::Utf8};
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return {decoder.decode(bytes.sliced(2)), littleEndian ? Encoding::Utf16LE : Encoding::Utf16BE};
    }
    // Without a byte-order mark the text is Windows-1252; the mark itself is never part of the
    // text.
    return {Cp1252::toUnicode(bytes), Encoding::Windows1252};
}

// The value of an entry line as a read gives it; nothing for a line without "=".
std::optional<QString> storedValue(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    QString stored = line.mid(eq + 1);
    // The cut at NUL comes before trimming, so blanks just before a NUL are dropped as trailing
    // ones.
    const qsizetype nul = stored.indexOf(QChar(0));
    if (nul >= 0)
        stored.truncate(nul);
    return unquoted(trimmedBlanks(stored)).left(IniDocument::MaxValueLength);
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray& bytes)
{
    IniDocument document;
    Decoded decoded = decode(bytes);
    document.m_encoding = decoded.encoding;
    QString& text = decoded.text;
    if (text.endsWith(QChar(0x1A))) // end-of-file mark of old editors
        text.chop(1);

    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // CR LF counts as one line end, and a lone CR or LF as one each: "a\r\nb\n" gives ("a",
        // "\r\n") and ("b", "\n").
        const qsizetype endLength = (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
        document.m_lines.push_back({text.mid(start, i - start), text.mid(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    // Text ending in a line break adds no empty last line; an unterminated last line keeps an
    // empty end.
    if (start < n)
        document.m_lines.push_back({text.mid(start), {}});
    return document;
}

IniDocument::Place IniDocument::find(const QString& section, const QString& key) const
{
    Place place;
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const QString& line = m_lines[size_t(i)].text;
        if (const auto name = headerName(line)) {
            if (place.header >= 0)
                break; // the first section of that name wins
            // lastEntry starts at the header, so a new key in a section without entries goes right
            // after the header.
            if (sameName(*name, section))
                place.header = place.lastEntry = i;
            continue;
        }
        // Blank lines do not advance lastEntry, so a new key goes before the blank lines that end
        // a section; comments do advance it.
        if (place.header < 0 || trimmedBlanks(line).isEmpty())
            continue;
        place.lastEntry = i;
        // A line without "=" can be the entry: value then falls back, and setValue rewrites that
        // line.
        if (place.entry < 0 && !isComment(line) && sameName(keyOf(line), key))
            place.entry = i;
    }
    return place;
}

QString IniDocument::value(const QString& section, const QString& key, const QString& fallback) const
{
    const Place place = find(section, key);
    if (place.entry >= 0) {
        if (auto stored = storedValue(m_lines[size_t(place.entry)].text))
            return *stored;
    }
    // The fallback is read like a stored value: trimmed, unquoted and cut to MaxValueLength.
    return unquoted(trimmedBlanks(fallback)).left(MaxValueLength);
}

QHash<QString, QString> IniDocument::entries(const QString& section) const
{
    QHash<QString, QString> found;
    QSet<QString> seen; // a bare key hides later lines of its name too
    bool inSection = false;
    for (const Line& line : m_lines) {
        if (const auto name = headerName(line.text)) {
            if (inSection)
                break; // the first section of that name wins
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection || isComment(line.text))
            continue;
        // Keys are lowered before the seen check, so "Key" and "KEY" are one entry and the first
        // wins, even when it has no "=".
        const QString key = keyOf(line.text).toString().toLower();
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        if (auto stored = storedValue(line.text))
            found.insert(key, *stored);
    }
    return found;
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QStringView sectionName = trimmedBlanks(section);
    const QStringView keyName = trimmedBlanks(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return false;
    QString text = value;
    // NUL, CR and LF go wherever they stand; of the blanks only the leading ones go.
    text.removeIf([](QChar c) { return c.isNull() || c == u'\r' || c == u'\n'; });
    qsizetype lead = 0;
    while (lead < text.size() && isBlank(text[lead]))
        ++lead;
    text.remove(0, lead);
    // A value that Windows-1252 cannot hold moves the whole file to UTF-8 for the next toBytes.
    if (m_encoding == Encoding::Windows1252 && !Cp1252::fits(text))
        m_encoding = Encoding::Utf8;

    const Place place = find(section, key);
    if (place.entry >= 0) {
        QString& line = m_lines[size_t(place.entry)].text;
        const qsizetype eq = line.indexOf(u'=');
        // The first check compares the cleaned value with the raw text after "=", and the second
        // compares the original value with what a read gives, so "a" stored as "\"a\"" also stays.
        if (eq >= 0 && trimmedBlanks(QStringView(line).sliced(eq + 1)) == text)
            return false; // the platform leaves a file alone that holds the value already
        if (storedValue(line) == value)
            return false; // quotes that keep its blanks, or quotes of its own, stay
        // Keeps the key as the file spells it, minus the blanks around it; everything after "=" is
        // replaced.
        line = keyOf(line).toString() + u'=' + text; // the file's spelling of the key stays
        return true;
    }
    const QString entry = keyName.toString() + u'=' + text;
    const QString end = newLineEnd();
    // An unterminated last line gets an end first, or the new line would join it.
    if (!m_lines.empty() && m_lines.back().end.isEmpty())
        m_lines.back().end = end;
    if (place.header >= 0) {
        m_lines.insert(m_lines.begin() + place.lastEntry + 1, Line{entry, end});
    } else {
        m_lines.push_back({u'[' + sectionName.toString() + u']', end});
        m_lines.push_back({entry, end});
    }
    return true;
}

QString IniDocument::newLineEnd() const
{
    // New lines copy the first line's ending, or use CR LF for an empty file or one single
    // unterminated line.
    return m_lines.empty() || m_lines.front().end.isEmpty() ? QStringLiteral("\r\n") : m_lines.front().end;
}

QByteArray IniDocument::toBytes() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.end;
    switch (m_encoding) {
    case Encoding::Windows1252:
        return Cp1252::fromUnicode(text);
    case Encoding::Utf8:
        // UTF-8 and UTF-16 output always carry their byte-order mark, so fromBytes reads the same
        // encoding back.
        return "\xEF\xBB\xBF" + text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool little = m_encoding == Encoding::Utf16LE;
        QStringEncoder encoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return QByteArray(little ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder.encode(text));
    }
    }
    return {};
}
