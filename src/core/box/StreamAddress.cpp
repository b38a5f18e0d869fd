#include "core/box/StreamAddress.h"

#include "core/common/PercentEncoding.h"

#include <QUrl>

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

QString StreamAddress::encoded(const QString& text) const
{
    return QString::fromLatin1(login == Login::Utf8 ? text.toUtf8().toPercentEncoding()
                                                    : percentEncodeUserInfo(text));
}

QString StreamAddress::forPlayer() const
{
    if (!whole.isEmpty())
        return whole;
    if (login == Login::Utf8 && user.isEmpty())
        return withUserInfo({});
    return withUserInfo(encoded(user) + u':' + encoded(password));
}

QString StreamAddress::forDisplay() const
{
    if (!whole.isEmpty()) {
        QUrl url(whole);
        if (!url.password().isEmpty())
            url.setPassword(QStringLiteral("****"));
        return url.toString();
    }
    if (login == Login::Utf8 && user.isEmpty())
        return withUserInfo({});
    return withUserInfo(encoded(user) + QStringLiteral(":****"));
}

QString StreamAddress::forHandoff() const
{
    if (!whole.isEmpty())
        return whole;
    return loginNeeded ? forPlayer() : withUserInfo({});
}
