/*
 * Builds WebRequest values, each holding a path, arguments that are already escaped, and whether
 * the call changes state. The Request functions escape values with queryValue or
 * withUnicodeEscapes, so query() only joins the pairs. query() appends sessionid for paths under
 * web/ other than web/session, and pathAndQuery() puts the path in front.
 */
#include "core/enigma2/Requests.h"

namespace Enigma2 {

namespace {

WebRequest get(QByteArray path, std::vector<std::pair<QByteArray, QByteArray>> arguments = {})
{
    // Read-only calls go through get with changesState false. zap and setPowerState build their
    // requests with true directly.
    return {std::move(path), std::move(arguments), false};
}

// queryValue() for ASCII, "%uXXXX" (UTF-16) for the rest.
QByteArray withUnicodeEscapes(const QString& value)
{
    QByteArray escaped;
    for (const QChar c : value) {
        if (c.unicode() < 0x80)
            escaped += queryValue(QString(c));
        else
            escaped += "%u" + QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    }
    return escaped;
}

} // namespace

QByteArray queryValue(const QString& value)
{
    // Letters, digits, "-._~" and the extra ":" and "/" stay as they are, and everything else
    // becomes %xx of its UTF-8 bytes. For example, "a b%" becomes "a%20b%25".
    return value.toUtf8().toPercentEncoding(":/");
}

bool WebRequest::needsSession() const
{
    // For example, "web/zap" gets a session id, while "web/session" itself and "file" do not.
    return path.startsWith("web/") && path != "web/session";
}

QByteArray WebRequest::query(const QString& sessionId) const
{
    QByteArray query;
    const auto add = [&query](const QByteArray& name, const QByteArray& value) {
        // The "&" goes only between pairs, so a request without arguments and without a session
        // gives an empty query.
        if (!query.isEmpty())
            query += '&';
        query += name + '=' + value;
    };
    for (const auto& [name, value] : arguments)
        add(name, value);
    if (needsSession() && !sessionId.isEmpty())
        add("sessionid", queryValue(sessionId));
    return query;
}

QByteArray WebRequest::pathAndQuery(const QString& sessionId) const
{
    const QByteArray arguments = query(sessionId);
    // An empty query leaves the path bare, without a "?".
    return arguments.isEmpty() ? path : path + '?' + arguments;
}

namespace Request {

WebRequest zap(const QString& reference)
{
    return {"web/zap", {{"sRef", queryValue(reference)}}, true};
}

WebRequest services(const QString& reference)
{
    return get("web/getservices", {{"sRef", queryValue(reference)}});
}

WebRequest guide(const QString& reference, GuideRange range)
{
    // Entries are indexed by the GuideRange order Whole, Now, Next, so that order and this array
    // must change together.
    static const QByteArray paths[] = {"web/epgservice", "web/epgservicenow", "web/epgservicenext"};
    return get(paths[int(range)], {{"sRef", queryValue(reference)}});
}

WebRequest currentService()
{
    return get("web/getcurrent");
}

WebRequest deviceInfo()
{
    return get("web/deviceinfo");
}

WebRequest about()
{
    return get("web/about");
}

WebRequest session()
{
    return get("web/session");
}

WebRequest powerState()
{
    return get("web/powerstate");
}

WebRequest setPowerState(PowerCommand command)
{
    // The enum's number is sent as-is: Standby gives newstate=5.
    return {"web/powerstate", {{"newstate", QByteArray::number(int(command))}}, true};
}

WebRequest movieList(const QString& folder, FolderSpelling spelling)
{
    // An empty folder sends no dirname at all, which asks for the default folder.
    if (folder.isEmpty())
        return get("web/movielist");
    return get("web/movielist", {{"dirname", spelling == FolderSpelling::Utf8 ? queryValue(folder)
                                                                              : withUnicodeEscapes(folder)}});
}

WebRequest locations()
{
    return get("web/getlocations");
}

WebRequest currentLocation()
{
    return get("web/getcurrlocation");
}

WebRequest fileListing(const QString& folder)
{
    return get("file", {{"dir", queryValue(folder)}});
}

WebRequest file(const QString& path)
{
    return get("file", {{"file", queryValue(path)}});
}

} // namespace Request

} // namespace Enigma2
