#include "core/box/ReceiverAddress.h"

#include "core/common/PercentEncoding.h"
#include "core/settings/Settings.h"

#include <QRegularExpression>

ReceiverAddress ReceiverAddress::of(const Settings& s)
{
    return {s.ip, s.user, s.password, s.webPort, s.tvPort, s.radioPort};
}

QString ReceiverAddress::userInfo() const
{
    return QString::fromLatin1(percentEncodeUserInfo(user) + ':' + percentEncodeUserInfo(password));
}

QByteArray ReceiverAddress::web(QByteArrayView pathAndQuery) const
{
    return "http://" + userInfo().toLatin1() + '@' + percentEncode(host) + ':' + percentEncode(webPort) +
           '/' + pathAndQuery.toByteArray();
}

QString ReceiverAddress::tvStream(const QStringList& pids) const
{
    return QStringLiteral("http://%1@%2:%3/").arg(userInfo(), host, tvPort) + pids.join(u',');
}

QString ReceiverAddress::radioStream(const QString& pid) const
{
    return QStringLiteral("http://%1@%2:%3/%4").arg(userInfo(), host, radioPort, pid);
}

QString ReceiverAddress::ftpFile(const QString& path) const
{
    // A file's "#", "%", "?" and brackets are part of its name.
    return QStringLiteral("ftp://%1@%2/").arg(userInfo(), host) +
           QString::fromLatin1(percentEncode(path, "#%?[]"));
}

QString ReceiverAddress::withoutPassword(const QString& address)
{
    static const QRegularExpression password(QStringLiteral(R"(^([a-z]+://[^:/@]*):[^@/]*@)"));
    return QString(address).replace(password, QStringLiteral("\\1:****@"));
}
