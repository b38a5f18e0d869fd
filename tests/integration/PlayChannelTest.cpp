// A channel played end to end: the window, the simulated receiver and the real player.
#include "CurlFetcher.h"
#include "IcmpPinger.h"
#include "SystemClock.h"
#include "VlcPlayer.h"

#include "../fakes/Fakes.h"
#include "../support/BoxSim.h"
#include "../support/TempHome.h"
#include "../support/WaitFor.h"
#include "main/Orvane.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QByteArray channelList()
{
    QFile file(QStringLiteral(TEST_DATA "/channels/everything-with-recordings.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PlayChannel : public ::testing::Test
{
protected:
    TempHome home;
    CurlFetcher fetcher;
    IcmpPinger pinger;
    SystemClock clock;
    FakePrompts prompts;
    VlcPlayer* player = nullptr;
    std::unique_ptr<BoxSim> box;
    std::unique_ptr<Orvane> window;

    // False when the receiver could not start (its address taken, say).
    [[nodiscard]] bool open(const char* address)
    {
        box = std::make_unique<BoxSim>(QLatin1String(address), BoxSim::scenario("demo"),
                                       QStringList{QStringLiteral("--streams"), QStringLiteral(TEST_STREAMS),
                                                   QStringLiteral("--disk"), QStringLiteral(TEST_DISK),
                                                   QStringLiteral("--log"), log()});
        if (!box->ready())
            return false;
        home.write(QStringLiteral("orvane.ini"),
                   box->ini() + "[Misc]\r\ns_cone=0\r\n[General]\r\ns_startplay=0\r\n");
        home.write(QStringLiteral("channels.txt"), channelList());
        window = std::make_unique<Orvane>(
            ProgramFiles{home.path()}, OrvaneServices{fetcher, pinger, clock, prompts, [this](unsigned long) {
                                                          auto made = std::make_unique<VlcPlayer>();
                                                          player = made.get();
                                                          return made;
                                                      }});
        window->Form_Load();
        window->show();
        return true;
    }
    QString log() const { return home.file(QStringLiteral("requests.log")); }

    // The first node of that name.
    void play(const QString& name)
    {
        for (int i = window->tree().count() - 1; i >= 0; --i)
            if (window->tree().at(i)->text(0) == name)
                window->TreeView2->setCurrentItem(window->tree().at(i));
        ASSERT_EQ(window->TreeView2->currentItem()->text(0), name);
        window->TreeView2_DblClick();
    }
};

TEST_F(PlayChannel, ATelevisionChannelPlaysWithItsGuide)
{
    ASSERT_TRUE(open("127.0.0.71"));
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(waitFor([&] { return player->Playing(); }));

    QFile requests(log());
    ASSERT_TRUE(requests.open(QIODevice::ReadOnly));
    const QByteArray asked = requests.readAll();
    EXPECT_TRUE(asked.contains("GET /cgi-bin/zapTo?path=1:0:1:83:437:1:c00000:0:0:0:\n"));
    EXPECT_GE(asked.count("GET /cgi-bin/getPMT\n"), 2); // the first poll after the zap finds no map
    EXPECT_EQ(window->state().vlcstring,
              QStringLiteral("http://root:dreambox@127.0.0.71:31339/0,0064,00a1,0066,0067,0068,00a1"));
    EXPECT_EQ(window->state().pids.Label8, QStringLiteral("eng"));
    EXPECT_EQ(window->sbx[2]->text(), QStringLiteral("PMT:0064"));
    EXPECT_EQ(window->sbx[4]->text(), QStringLiteral("APID:0067"));
    EXPECT_TRUE(waitFor([&] { return player->audioTrack() == 0x67; })) << player->audioTrack();

    ASSERT_TRUE(waitFor([&] { return !window->Timer2.isActive(); }));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Demo TV 1 (Evening News) - Orvane"));
    EXPECT_TRUE(window->oepgdesc->toPlainText().contains(QLatin1String("Evening News - Reports from Z")));
    EXPECT_FALSE(window->VLCPlugin1->isHidden());
    EXPECT_TRUE(window->Picture2->isHidden());
}

TEST_F(PlayChannel, ARadioChannelPlaysFromTheRadioPort)
{
    ASSERT_TRUE(open("127.0.0.72"));
    play(QStringLiteral("Demo Radio"));
    ASSERT_TRUE(waitFor([&] { return player->Playing(); }));
    EXPECT_EQ(window->state().vlcstring, QStringLiteral("http://root:dreambox@127.0.0.72:31343/0071"));
    EXPECT_EQ(window->Label9->text(), QStringLiteral("Playing Audio Stream"));
    EXPECT_FALSE(window->Picture2->isHidden());
    EXPECT_TRUE(waitFor([&] { return player->Position() != PlayerControl::NothingLoaded; }));
}

TEST_F(PlayChannel, ARecordingPlaysOverFtpWhenItsMapDoesNotCome)
{
    ASSERT_TRUE(open("127.0.0.73"));
    play(QStringLiteral("Evening News"));
    ASSERT_TRUE(waitFor([&] { return player->Playing(); }, 30000));
    EXPECT_EQ(
        window->state().vlcstring,
        QStringLiteral(
            "ftp://root:dreambox@127.0.0.73/hdd/movie/05-12-17%20-%20Demo%20TV%201%20-%20Evening%20News.ts"));
    EXPECT_TRUE(window->Timer5.isActive()); // a file: its progress shows
    EXPECT_TRUE(waitFor([&] { return player->Position() > 0.0f; }));
    window->Timer5_Timer();
    EXPECT_GT(window->Slider1->value(), 0);
}

TEST_F(PlayChannel, AnAudioFilePlaysOverFtpAtOnce)
{
    ASSERT_TRUE(open("127.0.0.74"));
    play(QStringLiteral("Morning Song"));
    window->Timer1_Timer();
    EXPECT_EQ(window->state().vlcstring,
              QStringLiteral("ftp://root:dreambox@127.0.0.74/hdd/music/Morning%20Song.mp3"));
    EXPECT_EQ(window->Label9->text(), QStringLiteral("Playing Audio Stream"));
    ASSERT_TRUE(waitFor([&] { return player->Playing(); }));
}

} // namespace
