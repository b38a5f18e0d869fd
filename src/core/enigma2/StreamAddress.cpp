#include "core/enigma2/StreamAddress.h"

#include "core/enigma2/Requests.h"

#include <QUrl>

namespace Enigma2 {

namespace {

// "user:password@" as UTF-8 escapes (the receiver checks the Basic credentials as UTF-8); nothing
// when there is no user name.
QString userInfo(const ReceiverAddress& receiver)
{
    if (receiver.user.isEmpty())
        return {};
    return QString::fromLatin1(receiver.user.toUtf8().toPercentEncoding() + ':' +
                               receiver.password.toUtf8().toPercentEncoding() + '@');
}

PlayerTarget target(const QString& address, QStringList options = {})
{
    return {address, ReceiverAddress::withoutPassword(address), std::move(options)};
}

// "http://[user:password@]host:port/"
QString origin(const ReceiverAddress& receiver, const QString& port)
{
    return QStringLiteral("http://") + userInfo(receiver) +
           QString::fromLatin1(QUrl::toPercentEncoding(receiver.host, ":[]")) + u':' + port + u'/';
}

} // namespace

PlayerTarget liveStream(const ServiceReference& reference, const ReceiverAddress& receiver, int port)
{
    if (reference.isIptv())
        return target(reference.iptvUrl());
    // The server decodes the path before it looks for "?", the start of its own arguments.
    if (reference.isMarker() || reference.isDirectory() || reference.text().contains(u'?'))
        return {};
    QStringList options;
    if (reference.isDvbService())
        options << QStringLiteral(":program=%1").arg(reference.programNumber());
    return target(origin(receiver, QString::number(port)) + QString::fromLatin1(queryValue(reference.text())),
                  options);
}

PlayerTarget diskFile(const QString& path, const ReceiverAddress& receiver)
{
    return target(origin(receiver, receiver.webPort) +
                  QString::fromLatin1(Request::file(path).pathAndQuery()));
}

QStringList preferredLanguages(const QString& first, const QString& second)
{
    return (first + u'/' + second).split(u'/', Qt::SkipEmptyParts);
}

std::optional<int> chooseSoundtrack(const std::vector<Soundtrack>& soundtracks, const QStringList& languages)
{
    std::optional<int> chosen;
    for (const Soundtrack& soundtrack : soundtracks) {
        for (qsizetype i = 0; i < languages.size(); ++i) {
            if (soundtrack.language.trimmed().compare(languages[i].trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            if (i == 0)
                return soundtrack.id;
            chosen = soundtrack.id;
        }
    }
    return chosen;
}

} // namespace Enigma2
