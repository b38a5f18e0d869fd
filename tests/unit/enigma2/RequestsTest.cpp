#include "core/enigma2/Requests.h"
#include "core/enigma2/StreamAddress.h"

#include <gtest/gtest.h>

using namespace Enigma2;

namespace {

ReceiverAddress receiverWith(const QString& password)
{
    ReceiverAddress receiver;
    receiver.host = QStringLiteral("127.0.0.9");
    receiver.webPort = QStringLiteral("8080");
    receiver.user = QStringLiteral("root");
    receiver.password = password;
    return receiver;
}

} // namespace

TEST(Enigma2Requests, AddressesOfTheWebInterface)
{
    const QString bouquet =
        QStringLiteral(R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet)");
    const QString service = QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:");
    const std::pair<WebRequest, QByteArray> cases[] = {
        {Request::zap(service), "web/zap?sRef=1:0:19:283D:3FB:1:C00000:0:0:0:"},
        {Request::services(bouquet),
         "web/"
         "getservices?sRef=1:7:1:0:0:0:0:0:0:0:FROM%20BOUQUET%20%22userbouquet.favourites.tv%22%20ORDER%20BY%"
         "20bouquet"},
        {Request::guide(service), "web/epgservice?sRef=1:0:19:283D:3FB:1:C00000:0:0:0:"},
        {Request::guide(service, GuideRange::Now), "web/epgservicenow?sRef=1:0:19:283D:3FB:1:C00000:0:0:0:"},
        {Request::guide(service, GuideRange::Next),
         "web/epgservicenext?sRef=1:0:19:283D:3FB:1:C00000:0:0:0:"},
        // The IPTV address's own escapes go as %25 (the reference's "%3a" as "%253a").
        {Request::zap(QStringLiteral("4097:0:1:0:0:0:0:0:0:0:rtsp%3a//h/a?b=1&c=2;d+e#f:Ä Ö")),
         "web/zap?sRef=4097:0:1:0:0:0:0:0:0:0:rtsp%253a//h/a%3Fb%3D1%26c%3D2%3Bd%2Be%23f:%C3%84%20%C3%96"},
        {Request::movieList(), "web/movielist"},
        {Request::movieList(QStringLiteral("/media/hdd/movie/Kinder & Familie/")),
         "web/movielist?dirname=/media/hdd/movie/Kinder%20%26%20Familie/"},
        {Request::movieList(QStringLiteral("/media/hdd/movie/Märchen 1/")),
         "web/movielist?dirname=/media/hdd/movie/M%C3%A4rchen%201/"},
        {Request::movieList(QStringLiteral("/media/hdd/movie/Märchen 1/"), FolderSpelling::UnicodeEscapes),
         "web/movielist?dirname=/media/hdd/movie/M%u00E4rchen%201/"},
        {Request::file(QStringLiteral("/media/hdd/movie/a 100%.ts")),
         "file?file=/media/hdd/movie/a%20100%25.ts"},
        {Request::fileListing(QStringLiteral("/media/hdd/")), "file?dir=/media/hdd/"},
        {Request::powerState(), "web/powerstate"},
        {Request::setPowerState(PowerCommand::Wake), "web/powerstate?newstate=4"},
        {Request::setPowerState(PowerCommand::DeepStandby), "web/powerstate?newstate=1"},
        {Request::currentService(), "web/getcurrent"},
        {Request::deviceInfo(), "web/deviceinfo"},
        {Request::about(), "web/about"},
        {Request::session(), "web/session"},
        {Request::locations(), "web/getlocations"},
        {Request::currentLocation(), "web/getcurrlocation"},
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(request.pathAndQuery(), expected);
}

TEST(Enigma2Requests, TheDreamboxWebInterfaceGetsItsSessionIdAndPostForChanges)
{
    const QString session = QStringLiteral("6f1c2d1e-aaaa-4bbb-8ccc-0123456789ab");
    const WebRequest zap = Request::zap(QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:"));
    EXPECT_TRUE(zap.changesState);
    EXPECT_EQ(zap.query(session),
              QByteArray("sRef=1:0:19:283D:3FB:1:C00000:0:0:0:&sessionid=") + session.toLatin1());
    EXPECT_TRUE(Request::setPowerState(PowerCommand::Standby).changesState);
    EXPECT_FALSE(Request::powerState().changesState); // a GET without arguments is allowed
    EXPECT_FALSE(Request::services(QStringLiteral("x")).changesState);
    EXPECT_EQ(Request::powerState().pathAndQuery(session), "web/powerstate?sessionid=" + session.toLatin1());
    EXPECT_EQ(Request::session().pathAndQuery(session), "web/session");
    EXPECT_EQ(Request::file(QStringLiteral("/a.ts")).pathAndQuery(session), "file?file=/a.ts");
    EXPECT_EQ(zap.query(), "sRef=1:0:19:283D:3FB:1:C00000:0:0:0:");
}

TEST(Enigma2Stream, LiveStreamWithTheProgrammeNumberAndHiddenCredentials)
{
    ReceiverAddress receiver = receiverWith(QStringLiteral("p@ss:wörd/"));

    const auto service = *ServiceReference::parse(QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:"));
    const PlayerTarget live = liveStream(service, receiver);
    EXPECT_EQ(
        live.address.forPlayer(),
        QStringLiteral("http://root:p%40ss%3Aw%C3%B6rd%2F@127.0.0.9:8001/1:0:19:283D:3FB:1:C00000:0:0:0:"));
    EXPECT_EQ(live.address.forDisplay(),
              QStringLiteral("http://root:****@127.0.0.9:8001/1:0:19:283D:3FB:1:C00000:0:0:0:"));
    EXPECT_EQ(live.options, QStringList{QStringLiteral(":program=10301")});

    receiver.user.clear();
    receiver.password.clear();
    EXPECT_EQ(liveStream(service, receiver).address.forPlayer(),
              QStringLiteral("http://127.0.0.9:8001/1:0:19:283D:3FB:1:C00000:0:0:0:"));

    const auto iptv = *ServiceReference::parse(
        QStringLiteral("4097:0:1:0:0:0:0:0:0:0:http%3a//u%3apw@192.168.1.10%3a8080/live.ts:IPTV"));
    const PlayerTarget own = liveStream(iptv, receiver);
    EXPECT_EQ(own.address.forPlayer(), QStringLiteral("http://u:pw@192.168.1.10:8080/live.ts"));
    EXPECT_EQ(own.address.forDisplay(), QStringLiteral("http://u:****@192.168.1.10:8080/live.ts"));
    EXPECT_TRUE(own.options.isEmpty());

    for (const char* unplayable :
         {"1:64:1:0:0:0:0:0:0:0::Marker",
          R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet)",
          "1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/why?.ts"})
        EXPECT_TRUE(liveStream(*ServiceReference::parse(QString::fromLatin1(unplayable)), receiver).isEmpty())
            << unplayable;
}

TEST(Enigma2Stream, RecordingsFromTheFileServer)
{
    const ReceiverAddress receiver = receiverWith(QStringLiteral("secret"));
    const PlayerTarget file = diskFile(QStringLiteral("/media/hdd/movie/Straße & Co #1.ts"), receiver);
    EXPECT_EQ(
        file.address.forPlayer(),
        QStringLiteral(
            "http://root:secret@127.0.0.9:8080/file?file=/media/hdd/movie/Stra%C3%9Fe%20%26%20Co%20%231.ts"));
    EXPECT_FALSE(file.address.forDisplay().contains(QLatin1String("secret")));
    EXPECT_TRUE(file.options.isEmpty());
}

TEST(Enigma2Stream, SoundtrackByThePreferredLanguages)
{
    const QStringList languages = preferredLanguages(QStringLiteral("deu"), QStringLiteral("dos/qaa"));
    EXPECT_EQ(languages, (QStringList{QStringLiteral("deu"), QStringLiteral("dos"), QStringLiteral("qaa")}));
    const std::vector<Soundtrack> tracks{{1, QStringLiteral("qaa")},
                                         {2, QStringLiteral("eng")},
                                         {3, QStringLiteral("dos")},
                                         {4, QStringLiteral("DEU")},
                                         {5, QStringLiteral("deu")}};
    EXPECT_EQ(chooseSoundtrack(tracks, languages), 4); // the first in the first language wins outright
    EXPECT_EQ(chooseSoundtrack({tracks.begin(), tracks.begin() + 3}, languages),
              3); // else the last one named
    EXPECT_EQ(chooseSoundtrack({{2, QStringLiteral("eng")}, {6, {}}}, languages), std::nullopt);
    EXPECT_EQ(chooseSoundtrack(tracks, {}), std::nullopt);
}
