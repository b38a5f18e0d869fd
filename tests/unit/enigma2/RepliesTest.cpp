/*
 * Tests the parsers of single receiver replies; each returns a Parsed value whose ok(), value and
 * error tell whether the reply could be read and what it held. They cover service lists, simple
 * results, power state, session id, the current service with its events, guide events and their
 * conversion to EpgEvent, device and about descriptions, receiver detection from a status, body
 * and realm, movie lists, locations and the JSON folder listing. Samples are read from files
 * through enigma2Sample, and the edge cases are written inline: "N/A" and "None" placeholders,
 * double escaping, truncated pages and values too large to hold.
 */
#include "Enigma2Samples.h"
#include "core/enigma2/ControlReplies.h"
#include "core/enigma2/MovieList.h"
#include "core/enigma2/ReceiverInfo.h"
#include "core/enigma2/ServiceList.h"

#include <gtest/gtest.h>

using namespace Enigma2;

namespace {

// One "reference | name" string per entry, so a whole list is checked in one comparison; a failed
// parse is recorded and yields an empty list.
QStringList entriesOf(const Parsed<std::vector<ServiceEntry>>& list)
{
    EXPECT_TRUE(list.ok()) << qPrintable(list.error);
    QStringList lines;
    for (const ServiceEntry& entry : list.value)
        lines << entry.reference.text() + QStringLiteral(" | ") + entry.name;
    return lines;
}

// Puts every Event field into one line so each event is checked in one comparison; the arg() call
// with five strings fills %5 to %9 at once.
QString eventLine(const Event& e)
{
    return QStringLiteral("%1 %2+%3 @%4 [%5|%6|%7] %8 %9 %10:%11")
        .arg(e.eventId)
        .arg(e.start)
        .arg(e.duration)
        .arg(e.currentTime)
        .arg(e.title, e.description, e.extendedDescription, e.serviceReference, e.serviceName)
        .arg(e.genreId)
        .arg(e.genre);
}

} // namespace

TEST(Enigma2Replies, ServiceLists)
{
    // The TV and radio roots list bouquets; a bouquet lists markers, channels, sub-bouquets,
    // groups of alternatives and stream addresses, all with their references unchanged.
    EXPECT_EQ(
        entriesOf(parseServiceList(enigma2Sample("bouquets-tv.xml"))),
        (QStringList{
            QStringLiteral(
                R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet | Favourites (TV))"),
            QStringLiteral(
                R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.dbe01.tv" ORDER BY bouquet | Sport & News)"),
        }));
    EXPECT_EQ(
        entriesOf(parseServiceList(enigma2Sample("bouquets-radio.xml"))),
        QStringList{QStringLiteral(
            R"(1:7:2:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.radio" ORDER BY bouquet | Favourites (Radio))")});
    EXPECT_EQ(
        entriesOf(parseServiceList(enigma2Sample("getservices-bouquet.xml"))),
        (QStringList{
            QStringLiteral(
                "1:64:1:0:0:0:0:0:0:0::--- Öffentlich-Rechtliche --- | --- Öffentlich-Rechtliche ---"),
            QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0: | Das Erste HD"),
            QStringLiteral("1:0:19:2B66:3F3:1:C00000:0:0:0: | ZDF HD"),
            QStringLiteral(
                R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "subbouquet.dbe02.tv" ORDER BY bouquet | Regional)"),
            QStringLiteral(
                R"(1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.__arte___.tv" ORDER BY bouquet | arte)"),
            QStringLiteral(
                "4097:0:1:0:0:0:0:0:0:0:http%3a//192.168.1.10%3a8080/live.ts:IPTV Test | IPTV Test"),
        }));
}

TEST(Enigma2Replies, SimpleResultsPowerStateAndSession)
{
    const auto zap = parseSimpleResult(enigma2Sample("zap.xml"));
    ASSERT_TRUE(zap.ok()) << qPrintable(zap.error);
    EXPECT_TRUE(zap.value.state);
    EXPECT_EQ(zap.value.text, QStringLiteral("Active service is now '1:0:19:283D:3FB:1:C00000:0:0:0:'"));
    const auto message = parseSimpleResult(enigma2Sample("message.xml"));
    EXPECT_TRUE(message.ok() && message.value.state);
    // A False state is still a readable reply; only a reply without a state fails.
    const auto refused = parseSimpleResult("<e2simplexmlresult><e2state>False</e2state><e2statetext>Missing "
                                           "mandatory parameter 'sRef'</e2statetext></e2simplexmlresult>");
    EXPECT_TRUE(refused.ok() && !refused.value.state);
    EXPECT_FALSE(parseSimpleResult("<e2simplexmlresult></e2simplexmlresult>").ok());

    const auto awake = parsePowerState(enigma2Sample("powerstate.xml"));
    // The value is true when the receiver is in standby.
    EXPECT_TRUE(awake.ok() && !awake.value) << qPrintable(awake.error);
    const auto standby = parsePowerState(enigma2Sample("powerstate-standby-captured.xml"));
    EXPECT_TRUE(standby.ok() && standby.value) << qPrintable(standby.error);
    // A standby value of N/A is neither true nor false, so the reply fails.
    EXPECT_FALSE(parsePowerState("<e2powerstate><e2instandby>N/A</e2instandby></e2powerstate>").ok());

    const auto session = parseSessionId(enigma2Sample("session.xml"));
    EXPECT_TRUE(session.ok());
    EXPECT_EQ(session.value, QStringLiteral("UUID4"));
    // A session id of only white space counts as none.
    EXPECT_FALSE(parseSessionId("<e2sessionid> </e2sessionid>").ok());
}

TEST(Enigma2Replies, CurrentServiceWithItsEvents)
{
    const auto current = parseCurrentService(enigma2Sample("getcurrent.xml"));
    ASSERT_TRUE(current.ok()) << qPrintable(current.error);
    const CurrentService& s = current.value;
    ASSERT_TRUE(s.reference);
    EXPECT_EQ(s.reference->text(), QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:"));
    EXPECT_EQ(s.name, QStringLiteral("Das Erste HD"));
    EXPECT_EQ(s.provider, QStringLiteral("ARD"));
    EXPECT_EQ(s.videoWidth, 1280);
    EXPECT_EQ(s.videoHeight, 720);
    EXPECT_TRUE(s.wideScreen);
    EXPECT_EQ(s.audioPid, 5102);
    EXPECT_EQ(s.videoPid, 5101);
    EXPECT_EQ(s.pcrPid, 5101);
    EXPECT_EQ(s.pmtPid, 5100);
    EXPECT_EQ(s.teletextPid, 5104);
    EXPECT_EQ(s.tsid, 1019);
    EXPECT_EQ(s.onid, 1);
    EXPECT_EQ(s.sid, 10301);
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(
        eventLine(s.events[0]),
        QStringLiteral("40123 1718395200+900 @1718395688 [Tagesschau|Nachrichten|Themen: Wetter & Sport "
                       "<live>] 1:0:19:283D:3FB:1:C00000:0:0:0: Das Erste HD 32:News/Current Affairs"));
    // From the start at 1718395200 plus 900 s, the end is 1718396100; less the current time
    // 1718395688 leaves 412 s.
    EXPECT_EQ(s.events[0].remaining, 412);
    EXPECT_EQ(eventLine(s.events[1]), QStringLiteral("40124 1718396100+300 @1718395688 [Wetter||] "
                                                     "1:0:19:283D:3FB:1:C00000:0:0:0: Das Erste HD 0:"));
}

TEST(Enigma2Replies, CurrentServiceNameIsUnescapedOnceMoreAndItsReferenceUnquoted)
{
    // The name is escaped twice, so &amp;amp; becomes & only after a second round; the reference
    // gets one round of percent decoding, %253a to %3a and Caf%C3%A9 to Café.
    const auto current = parseCurrentService(
        "<e2currentserviceinformation><e2service>"
        "<e2servicereference>4097:0:1:0:0:0:0:0:0:0:http%253a//h/x.ts:Caf%C3%A9</e2servicereference>"
        "<e2servicename>Tom &amp;amp; Jerry &amp;quot;TV&amp;quot;</e2servicename>"
        "<e2vpid>N/A</e2vpid><e2apid>8192</e2apid></e2service></e2currentserviceinformation>");
    ASSERT_TRUE(current.ok()) << qPrintable(current.error);
    EXPECT_EQ(current.value.name, QStringLiteral("Tom & Jerry \"TV\""));
    EXPECT_EQ(current.value.reference->text(), QStringLiteral("4097:0:1:0:0:0:0:0:0:0:http%3a//h/x.ts:Café"));
    EXPECT_EQ(current.value.videoPid, std::nullopt);
    // 8192 is beyond the 13-bit PID range, so it is read as absent like N/A.
    EXPECT_EQ(current.value.audioPid, std::nullopt); // no PID is that large
    EXPECT_TRUE(current.value.events.empty());
    // A page without a service element fails.
    EXPECT_FALSE(parseCurrentService("<e2currentserviceinformation/>").ok());
}

TEST(Enigma2Replies, GuideEvents)
{
    const auto now = parseEventList(enigma2Sample("epgservicenow.xml"));
    ASSERT_TRUE(now.ok()) << qPrintable(now.error);
    ASSERT_EQ(now.value.size(), 1u);
    EXPECT_EQ(
        eventLine(now.value[0]),
        QStringLiteral("40123 1718395200+900 @1718395688 [Tagesschau|Nachrichten|Themen: Wetter & Sport "
                       "<live>] 1:0:19:283D:3FB:1:C00000:0:0:0: Das Erste HD 32:News/Current Affairs"));

    // No guide data: "None", "N/A" and 0 in place of values.
    const QByteArray none = "<e2eventlist><e2event><e2eventid>None</e2eventid><e2eventstart>0</e2eventstart>"
                            "<e2eventduration>None</e2eventduration><e2eventtitle>N/A</e2eventtitle>"
                            "<e2eventservicename>Das Erste HD</e2eventservicename></e2event></e2eventlist>";
    // One event is still read, but it carries no guide data.
    const auto empty = parseEventList(none);
    ASSERT_TRUE(empty.ok() && empty.value.size() == 1);
    EXPECT_FALSE(empty.value[0].hasData());
    EXPECT_EQ(empty.value[0].eventId, QString());
    // guideEvents() drops events without data.
    EXPECT_TRUE(guideEvents(empty.value).empty());

    const std::vector<EpgEvent> guide = guideEvents(now.value);
    ASSERT_EQ(guide.size(), 1u);
    EXPECT_EQ(guide[0].eventId, QStringLiteral("40123"));
    EXPECT_EQ(guide[0].startTime, 1718395200u);
    EXPECT_EQ(guide[0].duration, 900u);
    EXPECT_EQ(guide[0].nameShown(), QStringLiteral("Tagesschau"));
    // The shown description is the extended one.
    EXPECT_EQ(guide[0].descriptionShown(), QStringLiteral("Themen: Wetter & Sport <live>"));
}

TEST(Enigma2Replies, AWholeGuideStopsAtTheCeiling)
{
    QByteArray page = "<e2eventlist>";
    // 300 events, more than MaxGuideEvents, each with a control character in its title.
    for (int i = 1; i <= 300; ++i)
        page += "<e2event><e2eventid>" + QByteArray::number(i) + "</e2eventid><e2eventstart>" +
                QByteArray::number(1718395200 + i * 60) +
                "</e2eventstart><e2eventtitle>T\xC2\x8Aline</e2eventtitle></e2event>";
    page += "</e2eventlist>";
    const auto events = parseEventList(page);
    ASSERT_TRUE(events.ok());
    EXPECT_EQ(events.value.size(), size_t(MaxGuideEvents));
    // The character in the title comes out as CRLF in the short name.
    EXPECT_EQ(guideEvents(events.value).front().shortName, QStringLiteral("T\r\nline"));
    // Cutting the end off makes the page unreadable although the cap was already reached, so the
    // whole page is parsed before the cap applies.
    EXPECT_FALSE(parseEventList(page.left(page.size() - 20)).ok());
}

TEST(Enigma2Replies, TheGuideKeepsOnlyTimesItCanHold)
{
    const auto events = parseEventList(
        "<e2eventlist><e2event><e2eventstart>9718395200</e2eventstart><e2eventtitle>Far</e2eventtitle>"
        "</e2event><e2event><e2eventstart>1718395200</e2eventstart><e2eventduration>9718395200"
        "</e2eventduration><e2eventtitle>Long</e2eventtitle></e2event></e2eventlist>");
    // The parser keeps both events; only guideEvents() drops the one it cannot hold.
    ASSERT_TRUE(events.ok() && events.value.size() == 2);
    const std::vector<EpgEvent> guide = guideEvents(events.value);
    // 9718395200 does not fit in 32 unsigned bits, so the start of the first event drops it.
    ASSERT_EQ(guide.size(), 1u);
    EXPECT_EQ(guide[0].shortName, QStringLiteral("Long"));
    EXPECT_EQ(guide[0].startTime, 1718395200u);
    // The duration that large is clamped to 4294967295 instead.
    EXPECT_EQ(guide[0].duration, 4294967295u);
}

TEST(Enigma2Replies, ReceiverDescriptions)
{
    const auto device = parseDeviceInfo(enigma2Sample("deviceinfo-openwebif.xml"));
    ASSERT_TRUE(device.ok()) << qPrintable(device.error);
    EXPECT_EQ(device.value.model, QStringLiteral("Ultimo4K"));
    EXPECT_EQ(device.value.webInterfaceVersion, QStringLiteral("OWIF 2.2.4"));
    EXPECT_EQ(device.value.imageVersion, QStringLiteral("7.4.20240610"));
    EXPECT_EQ(device.value.distribution, QStringLiteral("openatv"));
    EXPECT_EQ(device.value.webInterface(), WebInterface::OpenWebif);
    ASSERT_EQ(device.value.tuners.size(), 2u);
    EXPECT_EQ(device.value.tuners[1].name, QStringLiteral("Tuner B"));
    EXPECT_EQ(device.value.tuners[1].model, QStringLiteral("BCM45308X (DVB-S2X)"));

    // The captured reply of a receiver in standby: garbage for the service, doubly escaped.
    const auto about = parseAbout(enigma2Sample("about-standby-captured.xml"));
    ASSERT_TRUE(about.ok()) << qPrintable(about.error);
    EXPECT_EQ(about.value.receiver.model, QStringLiteral("Solo"));
    EXPECT_EQ(about.value.receiver.webInterfaceVersion, QStringLiteral("OWIF 1.4.0"));
    EXPECT_EQ(about.value.receiver.distribution, QStringLiteral("openpli"));
    ASSERT_EQ(about.value.receiver.tuners.size(), 1u);
    EXPECT_EQ(about.value.receiver.tuners[0].model, QStringLiteral("BCM7325 DVB-S2 NIM (internal) (DVB-S2)"));
    EXPECT_EQ(about.value.service.name,
              QStringLiteral(R"(FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet)"));
    EXPECT_EQ(about.value.service.pcrPid, std::nullopt);
    EXPECT_EQ(about.value.service.videoPid, std::nullopt);
    EXPECT_EQ(about.value.service.sid, 0);
}

// Each case gives a status, a body and an authentication realm and expects a kind with three
// flags.
TEST(Enigma2Replies, TellsTheReceiverByItsAnswerToDeviceInfo)
{
    struct Case
    {
        int status;
        QByteArray body;
        QString realm;
        ReceiverKind kind;
        bool login, session, rejected;
    };
    // The same reply with another version string is read as the other web interface.
    const QByteArray dreambox =
        QByteArray(enigma2Sample("deviceinfo-openwebif.xml")).replace("OWIF 2.2.4", "1.9.1");
    const QByteArray twisted401 =
        "<html>\n  <head><title>401 - Unauthorized</title></head>\n  <body>\n"
        "    <h1>Unauthorized</h1>\n    <p>401 Authentication required</p>\n  </body>\n</html>";
    const Case cases[] = {
        {200, enigma2Sample("deviceinfo-openwebif.xml"), {}, ReceiverKind::OpenWebif, false, false, false},
        {200, dreambox, {}, ReceiverKind::DreamboxWebInterface, false, false, false},
        {200, "<html>something else</html>", {}, ReceiverKind::Unknown, false, false, false},
        {412, "Precondition failed!", {}, ReceiverKind::DreamboxWebInterface, false, true, false},
        {401, twisted401, QStringLiteral("OpenWebif"), ReceiverKind::OpenWebif, true, false, false},
        {401, twisted401, {}, ReceiverKind::OpenWebif, true, false, false},
        {401,
         {},
         QStringLiteral("Enigma2 WebInterface"),
         ReceiverKind::DreamboxWebInterface,
         true,
         false,
         false},
        {401, {}, QStringLiteral("dreambox"), ReceiverKind::Enigma1, true, false, false},
        {403, "<html>403.6 IP address rejected</html>", {}, ReceiverKind::OpenWebif, false, false, true},
        {404,
         "<html><head><title>OpenWebif</title></head><body><h1>Error 404: Not found</h1><br>The requested "
         "page "
         "doesn't exist.</body></html>",
         {},
         ReceiverKind::OpenWebif,
         false,
         false,
         false},
        {404,
         "<html><head><title>Error 404</title></head><body><h1>Error 404: Not found</h1></body></html>",
         {},
         ReceiverKind::Enigma1,
         false,
         false,
         false},
        {500, {}, {}, ReceiverKind::Unknown, false, false, false},
        {0, {}, {}, ReceiverKind::Unknown, false, false, false},
    };
    for (const Case& c : cases) {
        const Detection d = detectReceiver(c.status, c.body, c.realm);
        // Cast to int so that the assertion can print the values.
        EXPECT_EQ(int(d.kind), int(c.kind)) << c.status << ' ' << c.body.left(60).constData();
        EXPECT_EQ(d.needsLogin, c.login) << c.status;
        EXPECT_EQ(d.needsSession, c.session) << c.status;
        EXPECT_EQ(d.addressRejected, c.rejected) << c.status;
    }
}

TEST(Enigma2Replies, Recordings)
{
    // The sample holds one recording and two folder names.
    const auto list = parseMovieList(enigma2Sample("movielist.xml"));
    ASSERT_TRUE(list.ok()) << qPrintable(list.error);
    ASSERT_EQ(list.value.movies.size(), 1u);
    const Movie& movie = list.value.movies[0];
    const QString path = QStringLiteral("/media/hdd/movie/20240614 2015 - Das Erste HD - Tagesschau.ts");
    EXPECT_EQ(movie.reference.text(), QStringLiteral("1:0:0:0:0:0:0:0:0:0:") + path);
    EXPECT_EQ(movie.reference.path(), path);
    EXPECT_EQ(movie.title, QStringLiteral("Tagesschau"));
    EXPECT_EQ(movie.description, QStringLiteral("Nachrichten"));
    EXPECT_EQ(movie.extendedDescription, QStringLiteral("Themen: Wetter & Sport"));
    EXPECT_EQ(movie.channelName, QStringLiteral("Das Erste HD"));
    EXPECT_EQ(movie.recordedAt, 1718388900);
    // The length 15:02 in seconds.
    EXPECT_EQ(movie.lengthSeconds, 15 * 60 + 2);
    EXPECT_TRUE(movie.tags.isEmpty());
    EXPECT_EQ(movie.fileName, path);
    EXPECT_EQ(movie.fileSize, 1524613120);
    EXPECT_EQ(list.value.folders, (QStringList{QStringLiteral("Serien"), QStringLiteral("movie_trash")}));

    const auto odd = parseMovieList("<e2movielist><e2movie><e2servicereference>1:0:0:0:0:0:0:0:0:0:/a.ts"
                                    "</e2servicereference><e2length>?:?"
                                    "?</e2length><e2tags>news hd</e2tags>"
                                    "</e2movie><e2movie><e2length>125:07</e2length></e2movie></e2movielist>");
    ASSERT_TRUE(odd.ok());
    ASSERT_EQ(odd.value.movies.size(), 1u); // the one without a reference cannot be played
    // An unreadable length becomes -1.
    EXPECT_EQ(odd.value.movies[0].lengthSeconds, -1);
    // Tags are split on spaces.
    EXPECT_EQ(odd.value.movies[0].tags, (QStringList{QStringLiteral("news"), QStringLiteral("hd")}));
    EXPECT_TRUE(odd.value.folders.isEmpty()); // older OpenWebif sends none

    const auto locations = parseLocations("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e2locations>\n"
                                          "\t<e2location>/media/hdd/movie/</e2location>\n"
                                          "\t<e2location>/media/usb/Filme/</e2location>\n</e2locations>\n");
    ASSERT_TRUE(locations.ok());
    EXPECT_EQ(locations.value,
              (QStringList{QStringLiteral("/media/hdd/movie/"), QStringLiteral("/media/usb/Filme/")}));
}

TEST(Enigma2Replies, FolderListingOfTheFileServer)
{
    const auto listing = parseFileListing(
        R"({"result": true, "dirs": ["/media/hdd/movie/", "/media/hdd/M\u00fcsik/"], "files": ["/media/hdd/a.mp3"]})");
    ASSERT_TRUE(listing.ok()) << qPrintable(listing.error);
    EXPECT_EQ(listing.value.folders,
              (QStringList{QStringLiteral("/media/hdd/movie/"), QStringLiteral("/media/hdd/Müsik/")}));
    EXPECT_EQ(listing.value.files, QStringList{QStringLiteral("/media/hdd/a.mp3")});
    // A false result fails even with a message; so do a truncated object and an empty reply.
    EXPECT_FALSE(parseFileListing(R"({"result": false, "message": "path not found"})").ok());
    EXPECT_FALSE(parseFileListing(R"({"result": true, "dirs": [)").ok());
    EXPECT_FALSE(parseFileListing("").ok());
}
