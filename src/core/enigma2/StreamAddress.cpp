/*
 * Turns a service reference or a disk path into a PlayerTarget. IPTV entries keep their own
 * address. Other services go to the receiver's host on the stream port, and disk files go to the
 * web port as a file?file= request. It also picks a soundtrack by language preference.
 */
#include "core/enigma2/StreamAddress.h"

#include "core/enigma2/Requests.h"

#include <QUrl>

namespace Enigma2 {

namespace {

// "http://[user:password@]host:port/<path>": the receiver checks the Basic credentials as UTF-8
// and needs none when there is no user name.
::StreamAddress onReceiver(const ReceiverAddress& receiver, const QString& port, const QString& encodedPath)
{
    ::StreamAddress address;
    address.login = ::StreamAddress::Login::Utf8;
    address.user = receiver.user;
    address.password = receiver.password;
    // The host is percent-encoded, but ":", "[" and "]" are kept, so an IPv6 literal such as
    // "[fe80::1]" passes through as it is.
    address.host = QString::fromLatin1(QUrl::toPercentEncoding(receiver.host, ":[]"));
    address.port = port;
    address.encodedPath = encodedPath;
    // A login is sent only when there is a user name. A password given on its own is not enough.
    address.loginNeeded = !receiver.user.isEmpty();
    return address;
}

} // namespace

PlayerTarget liveStream(const ServiceReference& reference, const ReceiverAddress& receiver, int port)
{
    if (reference.isIptv())
        return {::StreamAddress::given(reference.iptvUrl()), {}};
    // The server decodes the path before it looks for "?", the start of its own arguments.
    if (reference.isMarker() || reference.isDirectory() || reference.text().contains(u'?'))
        return {};
    QStringList options;
    if (reference.isDvbService())
        options << QStringLiteral(":program=%1").arg(reference.programNumber());
    // The whole reference text becomes the path, escaped with queryValue.
    return {onReceiver(receiver, QString::number(port), QString::fromLatin1(queryValue(reference.text()))),
            options};
}

PlayerTarget diskFile(const QString& path, const ReceiverAddress& receiver)
{
    return {onReceiver(receiver, receiver.webPort, QString::fromLatin1(Request::file(path).pathAndQuery())),
            {}};
}

QStringList preferredLanguages(const QString& first, const QString& second)
{
    // For example, "deu/eng" and "fra" give ["deu", "eng", "fra"]. Empty parts, such as an empty
    // second argument, are dropped.
    return (first + u'/' + second).split(u'/', Qt::SkipEmptyParts);
}

std::optional<int> chooseSoundtrack(const std::vector<Soundtrack>& soundtracks, const QStringList& languages)
{
    std::optional<int> chosen;
    for (const Soundtrack& soundtrack : soundtracks) {
        for (qsizetype i = 0; i < languages.size(); ++i) {
            if (soundtrack.language.trimmed().compare(languages[i].trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            // A match with the first language returns at once. A match with any later language
            // only sets chosen, and a match found later in the loop overwrites it.
            if (i == 0)
                return soundtrack.id;
            chosen = soundtrack.id;
        }
    }
    return chosen;
}

} // namespace Enigma2
