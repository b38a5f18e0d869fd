/*
 * Turns the receiver's replies about recordings into values: the XML movie list and location pages
 * are read with readXmlPage, and the file server's folder listing is read as JSON. Each parser
 * returns either its value with an empty error, or an empty value with the page's error or its own
 * message.
 */
#include "core/enigma2/MovieList.h"

#include "core/enigma2/EventList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Enigma2 {

namespace {

using V = QLatin1StringView;

// "minutes:seconds" (the minutes may pass 59); -1 for "?:??" and anything else.
int lengthOf(const QString& text)
{
    const QStringList parts = text.split(u':');
    bool minutesOk = false;
    bool secondsOk = false;
    const int minutes = parts.value(0).toInt(&minutesOk);
    const int seconds = parts.value(1).toInt(&secondsOk);
    if (parts.size() != 2 || !minutesOk || !secondsOk || minutes < 0 || seconds < 0 || seconds > 59)
        return -1;
    return minutes * 60 + seconds;
}

// Items that are not strings are skipped. A value that is not an array gives an empty list.
QStringList stringsOf(const QJsonValue& value)
{
    QStringList strings;
    const QJsonArray array = value.toArray();
    for (const auto& item : array)
        if (item.isString())
            strings << item.toString();
    return strings;
}

} // namespace

Parsed<MovieList> parseMovieList(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, V("e2movielist"));
    if (!page.ok())
        return {{}, page.error};
    MovieList list;
    // The reference is trimmed before it is parsed. A movie whose reference does not parse is
    // dropped, so list.movies can hold fewer entries than the page has e2movie elements.
    for (const XmlElement* element : page.value.all(V("e2movie"))) {
        std::optional<ServiceReference> reference =
            ServiceReference::parse(element->rawValue(V("e2servicereference")).trimmed());
        if (!reference)
            continue;
        Movie movie;
        movie.reference = std::move(*reference);
        movie.title = element->value(V("e2title"));
        movie.description = element->value(V("e2description"));
        movie.extendedDescription = element->value(V("e2descriptionextended"));
        movie.channelName = element->value(V("e2servicename"));
        // numberOf reads "None", "N/A" and other non-numbers as 0, so recordedAt and fileSize stay
        // 0 where the receiver has no value.
        movie.recordedAt = numberOf(element->value(V("e2time")));
        movie.lengthSeconds = lengthOf(element->value(V("e2length")));
        // Tags are separated by blanks. SkipEmptyParts drops repeated blanks, and an empty e2tags
        // gives an empty list.
        movie.tags = element->value(V("e2tags")).split(u' ', Qt::SkipEmptyParts);
        movie.fileName = element->rawValue(V("e2filename")).trimmed();
        movie.fileSize = numberOf(element->value(V("e2filesize")));
        list.movies.push_back(std::move(movie));
    }
    // The e2locations block is optional. Without it, folders stays empty and only movies are
    // filled.
    if (const XmlElement* locations = page.value.child(V("e2locations")))
        for (const XmlElement* location : locations->all(V("e2location")))
            list.folders << cleanText(location->text);
    return {std::move(list), {}};
}

Parsed<QStringList> parseLocations(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, V("e2locations"));
    if (!page.ok())
        return {{}, page.error};
    QStringList locations;
    // Each location is only trimmed here, while the folders in parseMovieList pass through
    // cleanText.
    for (const XmlElement* location : page.value.all(V("e2location")))
        locations << location->text.trimmed();
    return {locations, {}};
}

Parsed<FileListing> parseFileListing(const QByteArray& reply)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    // A reply that is not JSON returns Qt's parse error text inside the message.
    if (error.error != QJsonParseError::NoError)
        return {{}, QStringLiteral("The receiver's reply could not be read: %1.").arg(error.errorString())};
    const QJsonObject listing = document.object();
    // A reply that is not an object, or one whose "result" is missing or false, reads as false and
    // gives this message.
    if (!listing.value(QLatin1String("result")).toBool())
        return {{}, QStringLiteral("The receiver could not list the folder.")};
    return {
        {stringsOf(listing.value(QLatin1String("dirs"))), stringsOf(listing.value(QLatin1String("files")))},
        {}};
}

} // namespace Enigma2
