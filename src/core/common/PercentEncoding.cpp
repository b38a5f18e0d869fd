/*
 * Percent-encodes bytes for addresses. QString input is first turned into Windows-1252 bytes; the
 * shared encoder keeps each byte its predicate accepts and writes any other as "%" and two
 * uppercase hex digits.
 */
#include "core/common/PercentEncoding.h"

#include "core/common/Cp1252.h"

namespace {

template <typename Keep> QByteArray encode(QByteArrayView bytes, Keep keep)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out.append(ch);
        } else {
            out.append('%');
            // High nibble first: byte 0xE9 gives "%E9", a blank "%20".
            out.append(hex[c >> 4]);
            out.append(hex[c & 0x0F]);
        }
    }
    return out;
}

} // namespace

QByteArray percentEncode(QByteArrayView bytes, QByteArrayView alsoEncoded)
{
    return encode(bytes, [alsoEncoded](unsigned char c) {
        const char ch = char(c);
        // This range drops blanks, controls, DEL and every byte from 0x80 up before the mark lists
        // are consulted.
        return c > 0x20 && c < 0x7F && !QByteArrayView("\"<>\\^`{|}").contains(ch) &&
               !alsoEncoded.contains(ch);
    });
}

QByteArray percentEncode(const QString& text, QByteArrayView alsoEncoded)
{
    return percentEncode(Cp1252::fromUnicode(text), alsoEncoded);
}

QByteArray percentEncodeUserInfo(const QString& text)
{
    // Here ":", "@", "/" and "%" are encoded too, so a name or password cannot end its part of the
    // address early.
    return encode(Cp1252::fromUnicode(text), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               QByteArrayView("-._~").contains(char(c));
    });
}
