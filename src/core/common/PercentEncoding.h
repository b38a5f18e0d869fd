#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Addresses hold 8-bit (Windows-1252) bytes; what may not stand in an address is written as "%"
// and two hexadecimal digits.

// Encodes blanks, controls, non-ASCII bytes, the marks "\"<>\\^`{|}", and whatever else the caller
// names; everything else stays as it is (":", "/", "@", "%" included).
QByteArray percentEncode(QByteArrayView bytes, QByteArrayView alsoEncoded = {});
inline QByteArray percentEncode(const QByteArray& bytes, QByteArrayView alsoEncoded = {})
{
    return percentEncode(QByteArrayView(bytes), alsoEncoded);
}
QByteArray percentEncode(const QString& text, QByteArrayView alsoEncoded = {});

// A user name or password inside an address: everything but letters, digits and "-._~".
QByteArray percentEncodeUserInfo(const QString& text);
