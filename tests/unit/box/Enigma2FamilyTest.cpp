// Speaking to an Enigma2 receiver: which family the receiver is, what each step sends and how
// its answers read, and the playback chain in that family's words.
#include "core/box/Enigma2Family.h"
#include "core/box/FamilyChoice.h"
#include "core/output/OutputController.h"
#include "core/playback/PlaybackSession.h"
#include "core/playback/PlayerStart.h"
#include "core/settings/SettingsStore.h"

#include "../../fakes/Fakes.h"
#include "../../support/TempHome.h"
#include "../enigma2/Enigma2Samples.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kEnigma1NotFound =
    "<html><head><title>Error 404</title></head><body><h1>Error 404: Not found</h1></body></html>";
const QString kPerviy = QStringLiteral("1:0:19:2846:3FB:1:C00000:0:0:0:");

ChannelKey key(const QString& payload, NodeType type = NodeType::Channel)
{
    return {7, type, payload};
}

struct Detection
{
    const char* name;
    BoxType setting;
    std::optional<BoxReply> answer; // to web/deviceinfo; none: no answer
    bool enigma2;
    QStringList sent;
    bool askedAgain; // the next use asks once more
};

class Choice : public ::testing::TestWithParam<Detection>
{
};

TEST_P(Choice, SettlesTheFamilyFromOneRequest)
{
    const Detection& c = GetParam();
    FakeTransport transport;
    if (c.answer)
        transport.addReply("web/deviceinfo", *c.answer);
    else
        transport.setNoAnswer("web/deviceinfo");
    transport.setReply("web/session", enigma2Sample("session.xml"));
    FamilyChoice choice(transport, fakeReceiver, [&c] { return c.setting; });
    QObject context;
    int settled = 0;
    choice.whenKnown(&context, [&settled] { ++settled; });
    transport.answerAll();
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(transport.sent, c.sent);
    EXPECT_EQ(choice.family().pollsProgrammeMap(), !c.enigma2);

    transport.sent.clear();
    choice.whenKnown(&context, [&settled] { ++settled; });
    transport.answerAll();
    EXPECT_EQ(settled, 2);
    EXPECT_EQ(transport.sent.size(), c.askedAgain ? 1 : 0);
}

const QStringList kAsked{QStringLiteral("GET web/deviceinfo")};

INSTANTIATE_TEST_SUITE_P(
    Answers, Choice,
    ::testing::Values(
        Detection{"Enigma1NotFound", BoxType::Auto, BoxReply::answered(404, kEnigma1NotFound), false, kAsked,
                  false},
        Detection{"OpenWebif", BoxType::Auto,
                  BoxReply::answered(200, enigma2Sample("deviceinfo-openwebif.xml")), true, kAsked, false},
        Detection{"OpenWebifWithoutThePage", BoxType::Auto,
                  BoxReply::answered(404, enigma2Sample("http-404-openwebif.html")), true, kAsked, false},
        Detection{"DreamboxWantsASession", BoxType::Auto, BoxReply::answered(412, "<html></html>"), true,
                  kAsked + QStringList{QStringLiteral("GET web/session")}, false},
        Detection{"NoAnswerIsAskedAgain", BoxType::Auto, std::nullopt, false, kAsked, true},
        Detection{"Enigma1SetAsksNothing", BoxType::Enigma1, std::nullopt, false, {}, false},
        Detection{"Enigma2SetWins", BoxType::Enigma2, BoxReply::answered(404, kEnigma1NotFound), true, kAsked,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DreamboxSession, OneTheReceiverForgotIsAskedForAgainAtTheNextUse)
{
    FakeTransport transport;
    transport.setReply("web/deviceinfo", "", 412);
    transport.setReply("web/session", enigma2Sample("session.xml"));
    FamilyChoice choice(transport, fakeReceiver, [] { return BoxType::Auto; });
    BoxApi api(transport, fakeReceiver, nullptr, choice);
    api.whenFamilyKnown([&api] { api.send(api.family().guide(key(kPerviy)), {}); });
    transport.setReply("web/epgservice?sRef=" + kPerviy.toLatin1() + "&sessionid=UUID4", "",
                       412); // restarted
    transport.answerAll();
    EXPECT_EQ(transport.sent.mid(2), QStringList{QStringLiteral("GET web/epgservice?sRef=") + kPerviy +
                                                 QStringLiteral("&sessionid=UUID4")});
    transport.sent.clear();
    api.whenFamilyKnown([] {});
    transport.answerAll();
    EXPECT_EQ(transport.sent,
              (QStringList{QStringLiteral("GET web/deviceinfo"), QStringLiteral("GET web/session")}));
}

TEST(Enigma2Requests, ChangesGoAsPostFormsWithTheSessionIdOnceThereIsOne)
{
    Enigma2Family family;
    const std::vector<BoxRequest> zap = family.zap(key(kPerviy));
    ASSERT_EQ(zap.size(), 2u); // woken from standby first
    EXPECT_EQ(zap[0], BoxRequest("web/powerstate", PageReplyLimit, "newstate=4"));
    EXPECT_EQ(zap[1], BoxRequest("web/zap", PageReplyLimit, "sRef=" + kPerviy.toLatin1()));
    EXPECT_EQ(family.guide(key(kPerviy)).pathAndQuery, "web/epgservice?sRef=" + kPerviy.toLatin1());

    family.setSession(QStringLiteral("5f1e"));
    EXPECT_EQ(family.zap(key(kPerviy))[1].form, "sRef=" + kPerviy.toLatin1() + "&sessionid=5f1e");
    EXPECT_EQ(family.version(), BoxRequest("web/deviceinfo?sessionid=5f1e", PageReplyLimit));
    EXPECT_EQ(family.directory(QStringLiteral("/media/hdd")).pathAndQuery, "file?dir=/media/hdd");

    // Files and stream addresses play without the receiver.
    EXPECT_TRUE(family.zap(key(QStringLiteral("1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/a.ts"))).empty());
    EXPECT_TRUE(family.zap(key(QStringLiteral("4097:0:1:0:0:0:0:0:0:0:http%3a//x%3a80/a.ts:A"))).empty());
}

TEST(Enigma2Requests, TheFactoryUserEntriesArePowerStatesAndOwnOnesGoAsTheyStand)
{
    const Enigma2Family family;
    const UserRequest shutdown = family.userCommand(QStringLiteral("cgi-bin/admin?command=shutdown"));
    EXPECT_EQ(shutdown.request, BoxRequest("web/powerstate", PageReplyLimit, "newstate=1"));
    EXPECT_TRUE(shutdown.endsStreams);
    EXPECT_EQ(family.userCommand(QStringLiteral("cgi-bin/admin?command=restart")).request.form, "newstate=2");
    const UserRequest own = family.userCommand(QStringLiteral("web/message?text=Hallo Welt&type=1"));
    EXPECT_EQ(own.request, BoxRequest("web/message?text=Hallo%20Welt&type=1", PageReplyLimit));
    EXPECT_FALSE(own.endsStreams);
}

TEST(Enigma2Requests, PlayerStartsFromTheStreamServerOrTheFileServer)
{
    const Enigma2Family family;
    PlayerStartInput in;
    in.address = fakeReceiver();
    in.outputString = QStringLiteral(":sout=#std{access=file,mux=ts,url=x.ts}");
    in.aspectOption = QStringLiteral(":keep_ar");
    in.languages = {QStringLiteral("eng"), QStringLiteral("deu")};
    in.key = key(kPerviy);
    PlayerStart live = family.playerStart(in);
    EXPECT_EQ(live.address.forPlayer(), QStringLiteral("http://root:dreambox@127.0.0.9:8001/") + kPerviy);
    EXPECT_EQ(live.options, (QStringList{QStringLiteral(":no-directx-wallpaper"),
                                         QStringLiteral(":program=10310"), QStringLiteral(":keep_ar")}));
    EXPECT_TRUE(live.fromTuner);
    EXPECT_EQ(live.soundtrackLanguages, in.languages);
    EXPECT_FALSE(live.playsFile);
    in.autoSoundtrack = false;
    EXPECT_TRUE(family.playerStart(in).soundtrackLanguages.isEmpty());

    in.key = key(QStringLiteral("4097:0:0:0:0:0:0:0:0:0:/media/hdd/movie/A b%3a1.ts"), NodeType::File);
    const PlayerStart file = family.playerStart(in);
    EXPECT_EQ(file.address.forPlayer(),
              QStringLiteral("http://root:dreambox@127.0.0.9:80/file?file=/media/hdd/movie/A%20b:1.ts"));
    EXPECT_TRUE(file.playsFile);
    EXPECT_FALSE(file.fromTuner);

    in.key = key(QStringLiteral("4097:0:1:0:0:0:0:0:0:0:http%3a//10.0.0.1%3a8080/live.ts:IPTV"));
    EXPECT_EQ(family.playerStart(in).address.forPlayer(), QStringLiteral("http://10.0.0.1:8080/live.ts"));
}

TEST(Enigma2Replies, TheRunningServicesPidsTheDiskAndTheReceiverLine)
{
    const Enigma2Family family;
    const QByteArray current = enigma2Sample("getcurrent.xml"); // Das Erste HD
    const std::optional<StreamPids> pids =
        family.readServiceInfo(current, key(QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:")));
    ASSERT_TRUE(pids);
    EXPECT_EQ(pids->pmt, Pid(5100));
    EXPECT_EQ(pids->video, Pid(5101));
    EXPECT_EQ(pids->audio, Pid(5102));
    EXPECT_EQ(pids->teletext, Pid(5104));
    EXPECT_FALSE(family.readServiceInfo(current, key(kPerviy))); // still showing another service

    const std::vector<DiskEntry> entries = family.readDirectory(
        R"({"result": true, "dirs": ["/media/hdd/movie/"], "files": ["/media/hdd/a.ts", "/media/hdd/n.txt"]})",
        QStringLiteral("/media/hdd"), 4, {QStringLiteral("mp3"), QStringLiteral("ts"), true});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key.toString(), QStringLiteral("000005F/media/hdd/movie"));
    EXPECT_EQ(entries[0].text, QStringLiteral("movie"));
    EXPECT_EQ(entries[1].key.toString(), QStringLiteral("000006X4097:0:0:0:0:0:0:0:0:0:/media/hdd/a.ts"));
    EXPECT_EQ(entries[1].image, TreeImage::Tv);
    EXPECT_TRUE(family.readDirectory("{\"result\": false}", {}, 0, {}).empty());

    EXPECT_EQ(family.readVersion(BoxReply::answered(200, enigma2Sample("deviceinfo-openwebif.xml"))),
              QStringLiteral("Ultimo4K, openatv 7.4.20240610, OWIF 2.2.4"));
    EXPECT_EQ(family.readVersion(BoxReply::noAnswer()), QStringLiteral("unknown"));
}

// The playback chain with an Enigma2 receiver.
class Enigma2Session : public ::testing::Test
{
protected:
    TempHome home;
    FakeTransport transport;
    FakePlayer player;
    FakeClock clock;
    StatusTexts texts;
    SettingsModel settings{SettingsStore(QString(), {home.path(), home.path(), {}}).defaults()};
    ChannelTable channels;
    Enigma2Family family;
    OutputController output{settings, player, clock, texts};
    PlaybackSession session{transport, family, settings, channels, player, output, clock, texts};

    void SetUp() override
    {
        settings.update([](Settings& s) {
            s.ip = QStringLiteral("127.0.0.9");
            s.password = QStringLiteral("dreambox");
            s.coneDelay = QStringLiteral("0");
            s.language1 = QStringLiteral("eng");
        });
        session.play({key(kPerviy), QStringLiteral("Perviy"), TreeImage::Tv});
        transport.answerAll();
    }
};

TEST_F(Enigma2Session, ZapsPlaysTheStreamAndAsksWhatTheReceiverShows)
{
    EXPECT_EQ(transport.sent, (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9"),
                                           QStringLiteral("POST web/powerstate newstate=4"),
                                           QStringLiteral("POST web/zap sRef=") + kPerviy,
                                           QStringLiteral("GET web/getcurrent")}));
    EXPECT_EQ(player.address, QStringLiteral("http://root:dreambox@127.0.0.9:8001/") + kPerviy);
    EXPECT_TRUE(player.options.contains(QStringLiteral(":program=10310")));
    EXPECT_FALSE(session.mapPolling());
}

TEST_F(Enigma2Session, TheSoundtrackOfThePreferredLanguageIsChosenAmongTheStreams)
{
    player.tracks = {{5302, QStringLiteral("rus")}};
    Q_EMIT player.soundtracksChanged();
    EXPECT_FALSE(player.calls.contains(QStringLiteral("soundtrack 5302"))); // not a language asked for
    player.tracks.push_back({5303, QStringLiteral("eng")});
    Q_EMIT player.soundtracksChanged();
    EXPECT_TRUE(player.calls.contains(QStringLiteral("soundtrack 5303")));
    EXPECT_EQ(session.view().pids.audio, Pid(5303));
    EXPECT_EQ(session.view().pids.allAudio, (QList<Pid>{5302, 5303}));
}

TEST_F(Enigma2Session, AStreamThatSendsNothingSaysSoOnTheCover)
{
    Q_EMIT player.failed();
    EXPECT_EQ(session.view().coverText, PlaybackSession::noTunerFree());
    EXPECT_TRUE(session.view().coverShown);
    EXPECT_FALSE(session.view().pictureShown);
}

} // namespace
