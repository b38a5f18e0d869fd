#include "core/box/StreamAddress.h"

#include "core/common/PercentEncoding.h"

QString StreamAddress::withUserInfo(const QString& userInfo) const
{
    QString address = scheme == Scheme::Ftp ? QStringLiteral("ftp://") : QStringLiteral("http://");
    if (!userInfo.isEmpty())
        address += userInfo + u'@';
    address += host;
    if (!port.isEmpty())
        address += u':' + port;
    return address + u'/' + encodedPath;
}

QString StreamAddress::forPlayer() const
{
    return withUserInfo(
        QString::fromLatin1(percentEncodeUserInfo(user) + ':' + percentEncodeUserInfo(password)));
}

QString StreamAddress::forDisplay() const
{
    return withUserInfo(QString::fromLatin1(percentEncodeUserInfo(user)) + QStringLiteral(":****"));
}

QString StreamAddress::forHandoff() const
{
    return loginNeeded ? forPlayer() : withUserInfo({});
}
