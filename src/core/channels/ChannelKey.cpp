/*
 * Converts tree node keys between text and ChannelKey. parse() checks the six-character number and
 * the type letter and keeps the rest as the payload. toString() writes the number zero-padded to
 * six digits, then the letter and the payload, into one preallocated string.
 */
#include "core/channels/ChannelKey.h"

#include <charconv>

std::optional<ChannelKey> ChannelKey::parse(const QString& key)
{
    if (key.size() < 7)
        return std::nullopt;
    bool isNumber = false;
    // toInt accepts a leading sign, so "-00001K…" parses as -1 and is rejected by the check below.
    const int number = key.left(6).toInt(&isNumber);
    const QChar letter = key[6];
    if (!isNumber || number < 0 || (letter != u'K' && letter != u'F' && letter != u'X'))
        return std::nullopt;
    return ChannelKey{number, NodeType(letter.toLatin1()), key.mid(7)};
}

QString ChannelKey::toString() const
{
    char digits[16];
    char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    const qsizetype count = end - digits;
    // A number of seven or more digits gets no padding and is written whole.
    const qsizetype zeros = std::max<qsizetype>(0, 6 - count);
    QString key(zeros + count + 1 + payload.size(), Qt::Uninitialized);
    QChar* out = key.data();
    out = std::fill_n(out, zeros, QChar(u'0'));
    out = std::transform(digits, end, out, [](char c) { return QLatin1Char(c); });
    *out++ = QChar(char16_t(type));
    std::copy(payload.cbegin(), payload.cend(), out);
    return key;
}
