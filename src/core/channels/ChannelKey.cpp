#include "core/channels/ChannelKey.h"

std::optional<ChannelKey> ChannelKey::parse(const QString& key)
{
    if (key.size() < 7)
        return std::nullopt;
    bool isNumber = false;
    const int number = key.left(6).toInt(&isNumber);
    const QChar letter = key[6];
    if (!isNumber || number < 0 || (letter != u'K' && letter != u'F' && letter != u'X'))
        return std::nullopt;
    return ChannelKey{number, NodeType(letter.toLatin1()), key.mid(7)};
}

QString ChannelKey::toString() const
{
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) + QLatin1Char(char(type)) + payload;
}
