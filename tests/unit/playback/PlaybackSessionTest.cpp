#include "core/playback/PlaybackSession.h"
#include "core/box/PingStatus.h"
#include "core/output/OutputController.h"
#include "core/settings/SettingsStore.h"

#include "../../fakes/Fakes.h"
#include "../../support/TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

const QByteArray kMap =
    "result=+okPMT(0064)\nprogram_number=0083\nPCR_PID=00a1\nprogram_info\n"
    "PMTEntry\nstream_type=02\nelementary_PID=00a1\nES_info\n"
    "PMTEntry\nstream_type=03\nelementary_PID=0066\nES_info\n"
    "<ISO639LangugageDescriptor><language_code>deu</language_code>\n<audio_type>0</audio_type>"
    "</ISO639LangugageDescriptor>\n"
    "PMTEntry\nstream_type=03\nelementary_PID=0067\nES_info\n"
    "<ISO639LangugageDescriptor><language_code>eng</language_code>\n<audio_type>0</audio_type>"
    "</ISO639LangugageDescriptor>\n"
    "PMTEntry\nstream_type=06\nelementary_PID=0068\nES_info\n";
const QByteArray kGuide =
    "result=+okEIT(0083)\nevents\nEITEvent\nevent_id=2f1c\nstart_time=43c2a6f0\nduration=1c20\n"
    "<ShortEventDescriptor><event_name>News</event_name><text>Today</text></ShortEventDescriptor>\n";
const char* kTv = "000002K1:0:1:83:437:1:c00000:0:0:0:";
const QByteArray kList = "%%%B\r\n"
                         "1:0:1:82:437:1:c00000:0:0:0:;First;p;192;;;;;;\r\n"
                         "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;p;192;;;;;;\r\n"
                         "%%%Recordings\r\n"
                         "1:0:1:1:1:1:1:0:0:0:/hdd/movie/other.ts;Other;p;192;;;;;;\r\n"
                         "1:0:1:1:1:1:1:0:0:0:/hdd/movie/rec.ts;Rec;p;192;;;;;;\r\n";

PlayItem item(const char* key, const char* name, TreeImage image = TreeImage::Tv)
{
    return {*ChannelKey::parse(QLatin1String(key)), QLatin1String(name), image};
}

class Session : public ::testing::Test
{
protected:
    TempHome home;
    FakeTransport transport;
    FakePlayer player;
    FakeClock clock;
    StatusTexts texts;
    SettingsModel settings{SettingsStore(QString(), {home.path(), home.path(), {}}).defaults()};
    ChannelTable channels{kList, ChannelFile::Pictures({}, {})};
    OutputController output{settings, player, clock, texts};
    PlaybackSession session{transport, ReceiverFamily::enigma1(), settings, channels, player, output, clock,
                            texts};

    QList<PlaybackView> views; // every view published, in order
    QStringList shown;         // what changed from one view to the next, in words
    ChannelRow& row(const QString& key) { return *channels.channelRow(*ChannelKey::parse(key)); }
    void SetUp() override
    {
        settings.update([](Settings& s) {
            s.ip = QStringLiteral("127.0.0.9");
            s.password = QStringLiteral("dreambox");
            s.coneDelay = QStringLiteral("0");
        });
        transport.addReply("cgi-bin/getPMT", BoxReply::answered(200, "result=ERROR\n"));
        transport.addReply("cgi-bin/getPMT", BoxReply::answered(200, kMap));
        transport.setReply("cgi-bin/getEIT", kGuide);
        QObject::connect(&output, &OutputController::restartPlayback, &session,
                         &PlaybackSession::restartFromMap);
        QObject::connect(&session, &PlaybackSession::viewChanged, [this](const PlaybackView& now) {
            describe(views.isEmpty() ? PlaybackView{} : views.last(), now);
            views << now;
        });
    }

    void describe(const PlaybackView& was, const PlaybackView& now)
    {
        if (now.network && now.network != was.network)
            shown << (now.network->reachable ? QStringLiteral("NETWORK OK")
                                             : QStringLiteral("NETWORK ERROR ") + now.network->problem);
        if (now.coverText != was.coverText)
            shown << QStringLiteral("cover text ") + now.coverText;
        if (now.pictureShown != was.pictureShown)
            shown << QStringLiteral("picture %1").arg(now.pictureShown);
        if (now.coverShown != was.coverShown)
            shown << QStringLiteral("cover %1").arg(now.coverShown);
        if (now.polls != was.polls && now.polls > 0)
            shown << QStringLiteral("poll %1").arg(now.polls);
        if (now.title != was.title)
            shown << QStringLiteral("title ") + now.title;
        if (now.pids != was.pids && now.pids != StreamPids{})
            shown << QStringLiteral("pids %1 %2 %3 %4")
                         .arg(pidLabel(now.pids.pmt), pidLabel(now.pids.video), pidLabel(now.pids.audio),
                              pidLabel(now.pids.pcr));
        if (now.guideText != was.guideText)
            shown << QStringLiteral("guide ") + now.guideText;
    }
    QList<Phase> phases() const
    {
        QList<Phase> seen;
        for (const PlaybackView& view : views)
            if (seen.isEmpty() || seen.last() != view.phase)
                seen << view.phase;
        return seen;
    }

    // Ticks the map poll once and answers what it asked.
    void poll()
    {
        session.mapPollTick();
        transport.answerAll();
    }
    QStringList sentSince(qsizetype from) const { return transport.sent.mid(from); }
    static QString get(const char* path) { return QStringLiteral("GET ") + QLatin1String(path); }
};

TEST_F(Session, ATvChannelIsZappedPolledStartedAndItsGuideFetchedOnce)
{
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    EXPECT_TRUE(session.mapPolling());
    EXPECT_EQ(settings.value().lastPlayed, QLatin1String(kTv));
    EXPECT_EQ(output.state(), OutputController::State::Idle);
    poll(); // result=ERROR
    EXPECT_TRUE(player.calls.isEmpty());
    poll();
    EXPECT_FALSE(session.mapPolling());
    EXPECT_EQ(player.address,
              QStringLiteral("http://root:dreambox@127.0.0.9:31339/0,0064,00a1,0066,0067,0068,00a1"));
    EXPECT_EQ(player.options.at(1), QStringLiteral(":audio-track=1")); // eng, the second soundtrack
    EXPECT_EQ(phases(), (QList<Phase>{Phase::CheckingReceiver, Phase::Zapping, Phase::WaitingForMap,
                                      Phase::StartingPlayer}));
    PlaybackView started;
    started.phase = Phase::StartingPlayer;
    started.network = Reachability::ok();
    started.coverText = QStringLiteral("Switching Channel");
    started.coverShown = true;
    started.mapReceived = true;
    started.name = QStringLiteral("Demo TV 1");
    started.pids = session.pids();
    started.title = QStringLiteral("Demo TV 1 - Orvane");
    started.guideText = QStringLiteral("No Information");
    started.playing = item(kTv, "").key;
    started.playingImage = TreeImage::Tv;
    started.playerStarts = 1;
    started.streamEntriesEnabled = true;
    EXPECT_EQ(session.view(), started);
    QCoreApplication::processEvents(); // the Cone Fix delay, 0 here
    EXPECT_EQ(session.view().phase, Phase::Playing);
    EXPECT_FALSE(session.view().coverShown);
    EXPECT_EQ(session.pids().audioLanguage, QStringLiteral("eng"));
    EXPECT_TRUE(session.guide().polling());
    session.guide().tick();
    transport.answerAll();
    EXPECT_FALSE(session.guide().polling()); // once per zap
    // The guide is read off the thread; the picture's timers may show things meanwhile. The last
    // guide text shown is the programme's (the first is the reset of the zap).
    const auto guide = [this] {
        return std::find_if(shown.crbegin(), shown.crend(),
                            [](const QString& s) { return s.startsWith(QLatin1String("guide ")); });
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return shown.contains(QStringLiteral("title Demo TV 1 (News) - Orvane")); }, 5000));

    EXPECT_EQ(transport.sent,
              (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9"),
                           get("cgi-bin/zapTo?path=1:0:1:83:437:1:c00000:0:0:0:"), get("cgi-bin/getPMT"),
                           get("cgi-bin/getPMT"), get("cgi-bin/getEIT")}));
    EXPECT_TRUE(shown.contains(QStringLiteral("NETWORK OK")));
    EXPECT_TRUE(shown.contains(QStringLiteral("cover text Switching Channel")));
    EXPECT_TRUE(shown.contains(QStringLiteral("poll 1")));
    EXPECT_TRUE(shown.contains(QStringLiteral("pids 0064 00A1 0067 00A1")));
    EXPECT_TRUE(shown.contains(QStringLiteral("title Demo TV 1 - Orvane")));
    EXPECT_TRUE(shown.contains(QStringLiteral("title Demo TV 1 (News) - Orvane")));
    EXPECT_TRUE(guide()->contains(QStringLiteral("120min(s)\r\nNews - Today\r\n")));
}

TEST_F(Session, AGuideOfAnEarlierZapIsNeverShown)
{
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    poll();
    poll();
    session.guide().tick();
    transport.answerAll(); // its reading is under way...
    session.play(
        item("000003K1:0:1:84:437:1:c00000:0:0:0:", "Demo TV 2")); // ...when another channel is picked
    transport.answerAll();
    QTest::qWait(100);
    EXPECT_FALSE(shown.contains(QStringLiteral("title Demo TV 1 (News) - Orvane")));
}

TEST_F(Session, ThePictureReplacesTheCoverOnlyOnceItIsShown)
{
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    poll();
    poll();
    const qsizetype started = shown.indexOf(QStringLiteral("pids 0064 00A1 0067 00A1"));
    ASSERT_GE(started, 0);
    EXPECT_FALSE(shown.mid(started).contains(QStringLiteral("cover 0")));
    QCoreApplication::processEvents(); // the Cone Fix delay, 0 here
    EXPECT_EQ(shown.mid(shown.size() - 2),
              (QStringList{QStringLiteral("picture 1"), QStringLiteral("cover 0")}));
}

TEST_F(Session, AnUnreachableReceiverOnlySetsTheNetworkStatus)
{
    transport.pingStatus = PingStatus::TimedOut;
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    EXPECT_EQ(shown, QStringList{QStringLiteral("NETWORK ERROR No Connection")});
    EXPECT_EQ(phases(), (QList<Phase>{Phase::CheckingReceiver, Phase::Failed}));
    EXPECT_FALSE(session.mapPolling());
    EXPECT_EQ(transport.sent.size(), 2);
    EXPECT_TRUE(settings.value().lastPlayed.isEmpty());
}

TEST_F(Session, APollWhoseRequestIsStillOutDoesNothing)
{
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    session.mapPollTick();
    session.mapPollTick();
    session.mapPollTick();
    EXPECT_EQ(transport.waiting(), 1);
    EXPECT_EQ(shown.count(QStringLiteral("poll 1")), 1);
}

TEST_F(Session, ANewerZapDropsWhatTheOldOneHadOut)
{
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    session.mapPollTick(); // its getPMT never answers
    const qsizetype before = transport.sent.size();
    session.play(item("000003K1:0:1:84:437:1:c00000:0:0:0:", "Demo TV 2"));
    transport.answerAll();
    EXPECT_EQ(sentSince(before),
              (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9"),
                           get("cgi-bin/zapTo?path=1:0:1:84:437:1:c00000:0:0:0:")}));
    poll();
    poll();
    EXPECT_EQ(player.calls.size(), 1);
    EXPECT_EQ(settings.value().lastPlayed, QStringLiteral("000003K1:0:1:84:437:1:c00000:0:0:0:"));
}

TEST_F(Session, AnOutputStartedWhileTheZapIsOutLetsTheZapReachTheReceiver)
{
    session.play(item(kTv, "Demo TV 1"));
    transport.answerNext(); // the pings
    transport.answerNext();
    ASSERT_EQ(transport.waiting(), 1); // the zap
    output.start();
    EXPECT_EQ(transport.waiting(), 1); // not cancelled
    transport.answerAll();
    poll();
    poll();
    ASSERT_EQ(player.calls.size(), 1);
    EXPECT_TRUE(player.options.join(u' ').contains(QLatin1String(":sout=")))
        << player.options.join(u' ').toStdString();
}

TEST_F(Session, ARefusedLoginIsANetworkErrorAndNoStreamIsAskedFor)
{
    transport.setReply("cgi-bin/getPMT", "<html><title>Error 401</title></html>", 401);
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    poll();
    poll();
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(session.mapPolling());
    ASSERT_TRUE(session.view().network);
    EXPECT_FALSE(session.view().network->reachable);
    EXPECT_TRUE(session.view().network->problem.startsWith(QStringLiteral("The receiver refused the login")));
}

TEST_F(Session, AnEmptyOrFailedReplyIsNoMap)
{
    const QString key = QStringLiteral("000005K1:0:1:1:1:1:1:0:0:0:/hdd/movie/rec.ts");
    row(key).caSystems = QStringLiteral("1800:");
    transport.setReply("cgi-bin/getPMT", "");
    session.play(item("000005K1:0:1:1:1:1:1:0:0:0:/hdd/movie/rec.ts", "Rec"));
    transport.answerAll();
    poll();
    poll();
    poll();
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_EQ(row(key).caSystems, QStringLiteral("1800:")); // not a map: nothing learnt from it
    poll(); // the fourth failed poll of a recording plays without a map
    EXPECT_EQ(player.address, QStringLiteral("ftp://root:dreambox@127.0.0.9/hdd/movie/rec.ts"));
}

TEST_F(Session, ARecordingGivesUpOnItsMapAfterFourErrorPollsInARow)
{
    transport.setReply("cgi-bin/getPMT", "result=ERROR\n");
    session.play(item("000005K1:0:1:1:1:1:1:0:0:0:/hdd/movie/rec.ts", "Rec"));
    transport.answerAll();
    for (int i = 0; i < 3; ++i)
        poll();
    EXPECT_TRUE(player.calls.isEmpty());
    poll();
    EXPECT_EQ(player.address, QStringLiteral("ftp://root:dreambox@127.0.0.9/hdd/movie/rec.ts"));
    EXPECT_EQ(shown.filter(QStringLiteral("poll ")),
              (QStringList{QStringLiteral("poll 1"), QStringLiteral("poll 2"), QStringLiteral("poll 3"),
                           QStringLiteral("poll 4")}));
    EXPECT_TRUE(session.guide().polling()); // a recording still has its guide
}

TEST_F(Session, AMediaFileIsNotZappedButPlaysOnTheFirstPoll)
{
    session.play(item("000009X4096:0:0:0:0:0:0:0:0:0:/hdd/movie/a b.ts", "a b.ts"));
    transport.answerAll();
    EXPECT_FALSE(transport.sent.join(u' ').contains(QLatin1String("zapTo")));
    session.mapPollTick();
    EXPECT_EQ(player.address, QStringLiteral("ftp://root:dreambox@127.0.0.9/hdd/movie/a%20b.ts"));
    EXPECT_FALSE(session.guide().polling());
    transport.answerAll();
    EXPECT_EQ(transport.sent.last(), get("cgi-bin/getPMT")); // still asked, as always
}

TEST_F(Session, RadioPlaysFromTheRadioPortBehindTheCover)
{
    transport.setReply("cgi-bin/getPMT",
                       "result=+okPMT(0070)\nPCR_PID=0071\nPMTEntry\nstream_type=03\n"
                       "elementary_PID=0071\nES_info\n<language_code>eng</language_code><audio_type>0");
    session.play(item("000010K1:0:2:100:437:1:c00000:0:0:0:", "Demo Radio", TreeImage::Radio));
    transport.answerAll();
    poll();
    EXPECT_EQ(player.address, QStringLiteral("http://root:dreambox@127.0.0.9:31343/0071"));
    EXPECT_TRUE(session.soundOnly());
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.contains(QStringLiteral("cover text Playing Audio Stream")));
    EXPECT_FALSE(shown.contains(QStringLiteral("cover 0")));
}

TEST_F(Session, AFixedPmtInTheChannelRowMakesTheFirstReplyReady)
{
    row(QLatin1String(kTv)).pmtPid = QStringLiteral("0100");
    transport.setReply("cgi-bin/getPMT", "result=+okPMT(\?\?\?\?)\nPCR_PID=00a1\n");
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    poll();
    EXPECT_TRUE(player.address.contains(QLatin1String("/0,0100,")));
}

TEST_F(Session, AScrambledServiceGetsTheScrambledPicture)
{
    transport.setReply("cgi-bin/getPMT", kMap + "<CA_system_ID>1800</CA_system_ID>");
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    poll();
    EXPECT_EQ(session.view().playingImage, TreeImage::TvScrambled);
    EXPECT_EQ(row(QLatin1String(kTv)).caSystems, QStringLiteral("1800:"));
}

TEST_F(Session, ARunningOutputsFileGetsItsNameBeforeTheZap)
{
    settings.update([this](Settings& s) { s.outputFolder = home.path(); });
    session.play(item(kTv, "Demo TV 1"));
    transport.answerAll();
    poll();
    poll();
    output.start();
    EXPECT_TRUE(player.calls.endsWith(QStringLiteral("clear")));
    poll(); // restarts with the output
    ASSERT_TRUE(player.writing);
    QFile temporary(output.temporaryPath());
    ASSERT_TRUE(temporary.open(QIODevice::WriteOnly));
    temporary.write("recorded");
    temporary.close();

    const qsizetype before = transport.sent.size();
    session.play(item("000003K1:0:1:84:437:1:c00000:0:0:0:", "Demo TV 2"));
    transport.answerAll();
    EXPECT_EQ(sentSince(before).size(), 2); // the zap waits for the file (1, 2, 3 s)
    EXPECT_FALSE(player.writing);
    session.outputWaitTick();
    EXPECT_FALSE(output.hasTemporaryFile());
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("Demo TV 1 9-5-7.ts"))));
    transport.answerAll();
    EXPECT_EQ(transport.sent.last(), get("cgi-bin/zapTo?path=1:0:1:84:437:1:c00000:0:0:0:"));
}

} // namespace
