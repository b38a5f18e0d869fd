#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The 8-bit code page of every text the receiver sends and every file the program keeps
// (settings, language file, channel list). All 256 byte values round-trip: the five bytes
// the code page leaves undefined map to the C1 control characters of the same value.
namespace Cp1252 {

QString toUnicode(QByteArrayView bytes);
// The character of one byte.
char16_t decode(unsigned char byte);
QByteArray fromUnicode(QStringView text);
// True when every character of the text has a byte that reads back as it.
bool fits(QStringView text);

// True when the code point has an exact single-byte form in the code page.
bool canEncode(char32_t codePoint);
// The byte for a code point that canEncode() accepts.
char encode(char32_t codePoint);

} // namespace Cp1252
