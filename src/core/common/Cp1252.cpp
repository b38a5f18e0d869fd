/*
 * Converts between Windows-1252 bytes and Unicode text. Bytes below 0x80 and from 0xA0 up are the
 * code point of the same value; only 0x80..0x9F go through the table, which decode() indexes by
 * byte and encode() searches by code point.
 */
#include "core/common/Cp1252.h"

namespace {

// Code points of bytes 0x80..0x9F; undefined bytes keep their C1 value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace Cp1252 {

char16_t decode(unsigned char byte)
{
    // Byte 0x41 gives U+0041 directly; byte 0x85 gives table entry 5.
    return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : char16_t(byte);
}

QString toUnicode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(decode(static_cast<unsigned char>(c)));
    return text;
}

bool canEncode(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return true;
    if (codePoint < 0xA0) // C1 controls: the code page defines none of them
        return false;
    // Only code points the table holds pass here; the search covers all 32 entries.
    for (const char16_t mapped : kHighControls)
        if (mapped == codePoint)
            return true;
    return false;
}

char encode(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    // Unlike canEncode(), this search also finds C1 code points the table holds, so such bytes
    // encode back to themselves; everything else becomes '?'.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == codePoint)
            return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // A surrogate pair reaches the loop as one code point, so it yields one byte, never two.
    for (const char32_t cp : text.toUcs4())
        bytes.append(encode(cp));
    return bytes;
}

bool fits(QStringView text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // For units 0x80..0x9F, a unit passes only when the table leaves its byte at the same
        // value.
        if (unit >= 0x80 && unit < 0xA0 ? decode(static_cast<unsigned char>(unit)) != unit : !canEncode(unit))
            return false; // a surrogate half is no character of the code page either
    }
    return true;
}

} // namespace Cp1252
