/*
 * Reads the small replies to receiver control calls and tells the receiver's kind from its answer
 * to the detection request. The parse functions share one pattern: readXmlPage checks the expected
 * root, then a required child or text is checked. Any failure returns an error text with an empty
 * value. detectReceiver branches on the HTTP status and uses the device info page, the
 * authentication realm, or an HTML page's title as its evidence.
 */
#include "core/enigma2/ControlReplies.h"

#include "core/enigma2/ReceiverInfo.h"

#include <QRegularExpression>

namespace Enigma2 {

namespace {

using V = QLatin1StringView;

// The title of an HTML error page.
QString titleOf(const QByteArray& body)
{
    // Compiled once and shared; the match is case-insensitive, so "<TITLE>" also matches. When
    // nothing matches, the captured text is empty and the function returns "".
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    return title.match(QString::fromLatin1(body)).captured(1).trimmed();
}

Detection loginDetection(const QByteArray& body, const QString& realm)
{
    // Realms are compared exactly, case included. An empty realm counts only together with the
    // exact Twisted title.
    if (realm == QLatin1String("OpenWebif"))
        return {.kind = ReceiverKind::OpenWebif, .needsLogin = true};
    if (realm == QLatin1String("Enigma2 WebInterface"))
        return {.kind = ReceiverKind::DreamboxWebInterface, .needsLogin = true};
    if (realm == QLatin1String("dreambox"))
        return {.kind = ReceiverKind::Enigma1, .needsLogin = true};
    // Twisted's own page: an Enigma2 receiver whose realm the transport did not pass on.
    if (realm.isEmpty() && titleOf(body) == QLatin1String("401 - Unauthorized"))
        return {.kind = ReceiverKind::OpenWebif, .needsLogin = true};
    // A 401 with a realm not listed here still reports needsLogin, so credentials are asked for
    // even when the kind is unknown.
    return {.kind = ReceiverKind::Unknown, .needsLogin = true};
}

} // namespace

Parsed<SimpleResult> parseSimpleResult(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, V("e2simplexmlresult"));
    if (!page.ok())
        return {{}, page.error};
    // A missing e2state is reported as an unreadable reply rather than read as a failed call.
    if (!page.value.child(V("e2state")))
        return {{}, QStringLiteral("The receiver's reply holds no result.")};
    return {{isTrue(page.value.value(V("e2state"))), page.value.value(V("e2statetext"))}, {}};
}

Parsed<bool> parsePowerState(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, V("e2powerstate"));
    if (!page.ok())
        return {{}, page.error};
    const QString state = page.value.value(V("e2instandby"));
    // Only "true" or "false", in any case, are accepted. Anything else, including an empty value,
    // is an error rather than a guess.
    if (state.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 &&
        state.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
        return {{}, QStringLiteral("The receiver's reply does not say whether it is in standby.")};
    return {isTrue(state), {}};
}

Parsed<QString> parseSessionId(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, V("e2sessionid"));
    if (!page.ok())
        return {{}, page.error};
    // Trimmed, so an id of only whitespace is also an error.
    const QString id = page.value.text.trimmed();
    if (id.isEmpty())
        return {{}, QStringLiteral("The receiver's reply holds no session id.")};
    return {id, {}};
}

Detection detectReceiver(int status, const QByteArray& body, const QString& realm)
{
    switch (status) {
    case 200: {
        const Parsed<ReceiverInfo> info = parseDeviceInfo(body);
        // A 200 whose body is not a device info page gives Unknown.
        if (!info.ok())
            return {};
        return {.kind = info.value.webInterface() == WebInterface::OpenWebif
                            ? ReceiverKind::OpenWebif
                            : ReceiverKind::DreamboxWebInterface};
    }
    case 401:
        return loginDetection(body, realm);
    case 403:
        // "403.6" is searched anywhere in the body; any other 403 gives Unknown.
        if (body.contains("403.6"))
            return {.kind = ReceiverKind::OpenWebif, .addressRejected = true};
        return {};
    case 404: {
        const QString title = titleOf(body);
        if (title == QLatin1String("OpenWebif"))
            return {.kind = ReceiverKind::OpenWebif};
        if (title == QLatin1String("Error 404"))
            return {.kind = ReceiverKind::Enigma1};
        return {};
    }
    case 412:
        // Only the Dreambox web interface answers 412, and it wants a session first.
        return {.kind = ReceiverKind::DreamboxWebInterface, .needsSession = true};
    default:
        return {};
    }
}

} // namespace Enigma2
