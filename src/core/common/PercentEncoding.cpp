#include "PercentEncoding.h"

#include "Cp1252.h"

QByteArray percentEncode(const QString& text, QByteArrayView alsoEncoded)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char ch : Cp1252::fromUnicode(text)) {
        const auto c = static_cast<unsigned char>(ch);
        const bool mayStand =
            c > 0x20 && c < 0x7F && !QByteArrayView("\"<>\\^`{|}").contains(ch) && !alsoEncoded.contains(ch);
        if (mayStand) {
            out.append(ch);
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0x0F]);
        }
    }
    return out;
}
