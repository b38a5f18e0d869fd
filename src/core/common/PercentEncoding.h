#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text as 8-bit (Windows-1252) bytes with every byte that may not stand in an address
// written as "%" and two hexadecimal digits: blanks, controls, non-ASCII bytes, the marks
// "\"<>\\^`{|}", and whatever else the caller names.
QByteArray percentEncode(const QString& text, QByteArrayView alsoEncoded = {});
