/*
 * Reads and rewrites one INI value at a time. The file's bytes are split into lines that keep
 * their own endings, locate finds the section and key, and only the matching line is edited. Value
 * reads the file on every call and falls back to the trimmed, unquoted default. setValue rereads
 * the file, then replaces, inserts or appends the entry and writes every line back through
 * QSaveFile. Texts cross the file as Windows-1252 bytes, and names compare without regard to ASCII
 * case or blanks.
 */
#include "cInifile.h"

#include "common/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>

namespace {

struct Line
{
    QByteArray text;
    QByteArray end; // "\r\n", "\n", "\r" or empty for an unterminated last line
};

std::vector<Line> splitLines(const QByteArray& bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        // A CR directly before an LF forms one two-byte ending, and a lone CR or LF is a one-byte
        // ending; "a\r\nb\rc" splits into a, b and c, with c left without an ending.
        const qsizetype endLength = (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
        lines.push_back({bytes.mid(start, i - start), bytes.mid(i, endLength)});
        // Skips past the LF of a CRLF so it is not read as a second, empty line.
        i += endLength - 1;
        start = i + 1;
    }
    if (start < n)
        lines.push_back({bytes.mid(start), {}});
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimBlanks(const QByteArray& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QByteArray unquote(const QByteArray& text)
{
    // Only a matching pair of double or single quotes is stripped; a lone leading quote, as in "x,
    // is kept.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.mid(1, text.size() - 2);
    return text;
}

// Section and key names match without regard to ASCII letter case or surrounding blanks.
bool sameName(const QByteArray& a, const QByteArray& b)
{
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

bool isComment(const QByteArray& text)
{
    return trimBlanks(text).startsWith(';');
}

bool isSectionHeader(const QByteArray& text, QByteArray* name = nullptr)
{
    const QByteArray trimmed = trimBlanks(text);
    if (!trimmed.startsWith('['))
        return false;
    if (name) {
        const qsizetype close = trimmed.indexOf(']');
        *name = trimmed.mid(1, close < 0 ? -1 : close - 1);
    }
    return true;
}

// Index of the "=" of a key line, or -1 for a line that holds no key.
qsizetype keySeparator(const QByteArray& text)
{
    // Comment and header lines never count as keys, even when they hold an '='.
    if (isComment(text) || isSectionHeader(text))
        return -1;
    return text.indexOf('=');
}

struct Location
{
    qsizetype header = -1;   // line of the section header
    qsizetype lastLine = -1; // last non-empty line that belongs to the section
    qsizetype keyLine = -1;  // line of the key within the section
};

Location locate(const std::vector<Line>& lines, const QByteArray& section, const QByteArray& key)
{
    Location where;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        QByteArray name;
        if (isSectionHeader(lines[i].text, &name)) {
            // Searching ends at the next header, so later sections with the same name are never
            // read or edited.
            if (where.header >= 0)
                break; // the first section of that name wins
            if (sameName(name, section))
                where.header = where.lastLine = i;
            continue;
        }
        if (where.header < 0)
            continue;
        // Blank lines are not counted, so an insert lands right after the section's last text and
        // before any trailing blank lines.
        if (!trimBlanks(lines[i].text).isEmpty())
            where.lastLine = i;
        const qsizetype eq = keySeparator(lines[i].text);
        // Only the first matching key counts; later duplicates keep their lines untouched.
        if (where.keyLine < 0 && eq >= 0 && sameName(lines[i].text.left(eq), key))
            where.keyLine = i;
    }
    return where;
}

QByteArray readValue(const QByteArray& line)
{
    // The caller must pass a line that holds a key; the text after its '=' is trimmed, then
    // unquoted.
    return unquote(trimBlanks(line.mid(keySeparator(line) + 1)));
}

} // namespace

QString cInifile::Value() const
{
    // The default gets the same trimming and unquoting as a stored value, so both read alike.
    QByteArray value = unquote(trimBlanks(Cp1252::fromUnicode(m_default)));
    QFile file(m_path);
    if (!m_path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const auto lines = splitLines(file.readAll());
        const Location where = locate(lines, Cp1252::fromUnicode(m_section), Cp1252::fromUnicode(m_key));
        if (where.keyLine >= 0)
            value = readValue(lines[where.keyLine].text);
    }
    // The cut to MaxValueLength bytes happens before decoding; Windows-1252 uses one byte per
    // character, so the count is the same in characters.
    return Cp1252::toUnicode(value.left(MaxValueLength));
}

void cInifile::setValue(const QString& sValue)
{
    QByteArray value = Cp1252::fromUnicode(sValue);
    value.removeIf([](char c) { return c == '\0' || c == '\r' || c == '\n'; });
    const QByteArray section = trimBlanks(Cp1252::fromUnicode(m_section));
    const QByteArray key = trimBlanks(Cp1252::fromUnicode(m_key));
    const QByteArray entry = key + '=' + value;

    // The code is reset first, so every early return below reports failure.
    m_lastReturnCode = 0;
    if (m_path.isEmpty() || section.isEmpty() || key.isEmpty())
        return;

    std::vector<Line> lines;
    const bool exists = QFileInfo::exists(m_path);
    if (exists) {
        QFile file(m_path);
        // An existing file that cannot be read is left as it is, not replaced by a file holding
        // only the new entry.
        if (!file.open(QIODevice::ReadOnly))
            return;
        lines = splitLines(file.readAll());
    }
    // New lines reuse the file's first line ending, or CRLF for an empty file or one without
    // endings.
    const QByteArray newLineEnd = lines.empty() || lines.front().end.isEmpty() ? "\r\n" : lines.front().end;
    // An unterminated last line gets an ending, so an appended line does not run onto it.
    if (!lines.empty() && lines.back().end.isEmpty())
        lines.back().end = newLineEnd;

    const Location where = locate(lines, section, key);
    if (where.keyLine >= 0) {
        Line& line = lines[where.keyLine];
        // The stored value is trimmed but not unquoted here, so an identical value skips the write
        // and counts as success, while a quoted "x" replaced by x is rewritten.
        if (trimBlanks(line.text.mid(keySeparator(line.text) + 1)) == value) {
            m_lastReturnCode = 1; // nothing to change
            return;
        }
        line.text = entry;
    } else if (where.header >= 0) {
        // Inserts the entry after the section's last non-blank line.
        lines.insert(lines.begin() + where.lastLine + 1, Line{entry, newLineEnd});
    } else {
        lines.push_back({'[' + section + ']', newLineEnd});
        lines.push_back({entry, newLineEnd});
    }

    // Write beside the file and rename over it, so a crash never leaves half a file.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    // Only a newly created file is given owner-only permissions.
    if (!exists && m_ownerOnly)
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const Line& line : lines)
        out.write(line.text + line.end);
    // commit() moves the finished temporary file into place; when it fails, the old file stays as
    // it was.
    m_lastReturnCode = out.commit() ? 1 : 0;
}
