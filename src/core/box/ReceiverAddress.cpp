#include "core/box/ReceiverAddress.h"

#include "core/common/PercentEncoding.h"
#include "core/settings/Settings.h"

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

StreamAddress ReceiverAddress::stream(StreamAddress::Scheme scheme, const QString& port, const QString& path,
                                      bool loginNeeded) const
{
    StreamAddress address;
    address.scheme = scheme;
    address.user = user;
    address.password = password;
    address.host = host;
    address.port = port;
    address.encodedPath = path;
    address.loginNeeded = loginNeeded;
    return address;
}

StreamAddress ReceiverAddress::tvStream(const QStringList& pids) const
{
    return stream(StreamAddress::Scheme::Http, tvPort, pids.join(u','), false);
}

StreamAddress ReceiverAddress::radioStream(const QString& pid) const
{
    return stream(StreamAddress::Scheme::Http, radioPort, pid, false);
}

StreamAddress ReceiverAddress::ftpFile(const QString& path) const
{
    // A file's "#", "%", "?" and brackets are part of its name.
    return stream(StreamAddress::Scheme::Ftp, {}, QString::fromLatin1(percentEncode(path, "#%?[]")), true);
}
