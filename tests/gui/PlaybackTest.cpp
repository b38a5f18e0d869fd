#include "main/Orvane.h"

#include "../support/WindowTest.h"
#include "main/Panels.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString kLogin = QStringLiteral("http://root:pw@127.0.0.61:80/");
const QByteArray kChannels =
    "%%%Favourites\r\n"
    "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
    "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
    "1:0:2:100:437:1:c00000:0:0:0:;Demo Radio;DemoNet;192;;;;;;\r\n"
    "1:0:1:84:437:1:c00000:0:0:0:/hdd/movie/Evening News.ts;Evening News;unknown;192;;;;;;\r\n";
const QByteArray kTvMap =
    "result=+okPMT(0064)\nprogram_number=0083\nPCR_PID=00a1\nprogram_info\n"
    "<CADescriptor><CA_system_ID>1800</CA_system_ID><CA_PID>0500</CA_PID></CADescriptor>\n"
    "PMTEntry\nstream_type=02\nelementary_PID=00a1\nES_info\n"
    "PMTEntry\nstream_type=03\nelementary_PID=0066\nES_info\n"
    "<ISO639LangugageDescriptor><language_code>deu</language_code>\n<audio_type>0</audio_type>"
    "</ISO639LangugageDescriptor>\n"
    "PMTEntry\nstream_type=03\nelementary_PID=0067\nES_info\n"
    "<ISO639LangugageDescriptor><language_code>eng</language_code>\n<audio_type>0</audio_type>"
    "</ISO639LangugageDescriptor>\n"
    "PMTEntry\nstream_type=06\nelementary_PID=0068\nES_info\n";
const QByteArray kGuide =
    "result=+okEIT(0083)\nevents\nEITEvent\nevent_id=1\nstart_time=43C2A6F0\nduration=1C20\n"
    "descriptors\n<ShortEventDescriptor><event_name>News</event_name><text>Headlines</text>"
    "</ShortEventDescriptor>\nEITEvent\nevent_id=2\nstart_time=43C2C310\nduration=0E10\n"
    "descriptors\n<ShortEventDescriptor><event_name>Film</event_name><text>Plot</text>"
    "</ShortEventDescriptor>\n";

class Playback : public WindowTest
{
protected:
    std::unique_ptr<Orvane> w;

    void SetUp() override
    {
        home.write(QStringLiteral("orvane.ini"),
                   "[Connection]\r\ns_ip=127.0.0.61\r\ns_pass=pw\r\n[Misc]\r\ns_cone=0\r\n"
                   "[General]\r\ns_startplay=0\r\n");
        home.write(QStringLiteral("channels.txt"), kChannels);
        w = open();
        fetcher.replies[kLogin + QStringLiteral("cgi-bin/getPMT")] = "result=ERROR\n";
        fetcher.replies[kLogin + QStringLiteral("cgi-bin/getEIT")] = "result=ERROR\n";
    }

    void activate(int node)
    {
        w->TreeView2->setCurrentItem(w->tree().at(node));
        w->TreeView2_DblClick();
    }
    QStringList zaps() const { return fetcher.requested.filter(QStringLiteral("zapTo")); }
};

TEST_F(Playback, HeadersMarkersAndListedFoldersChangeNothing)
{
    w->Timer2.start(1000);
    for (const int node : {0, 1}) {
        activate(node);
        EXPECT_TRUE(w->Timer2.isActive());
        EXPECT_FALSE(w->Timer1.isActive());
    }
    EXPECT_TRUE(zaps().isEmpty());
    EXPECT_TRUE(pinger.pinged.size() == 2); // only the tree's load pinged
}

TEST_F(Playback, AnUnreachableReceiverOnlySetsTheNetworkStatus)
{
    pinger.status = 11010;
    w->Timer2.start(1000);
    activate(2);
    EXPECT_EQ(w->sbx[7]->text(), QStringLiteral("NETWORK ERROR"));
    EXPECT_FALSE(w->Timer1.isActive());
    EXPECT_FALSE(w->Timer2.isActive());
    EXPECT_TRUE(zaps().isEmpty());
}

TEST_F(Playback, ZappingATvChannelPollsTheMapAndStartsThePlayer)
{
    activate(2);
    EXPECT_EQ(zaps(),
              QStringList{kLogin + QStringLiteral("cgi-bin/zapTo?path=1:0:1:83:437:1:c00000:0:0:0:")});
    EXPECT_EQ(w->settings().Text1, QStringLiteral("000002K1:0:1:83:437:1:c00000:0:0:0:"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Demo TV 1 - Orvane"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("Switching Channel"));
    EXPECT_TRUE(w->Timer1.isActive());
    EXPECT_EQ(w->Timer1.interval(), 1000);
    EXPECT_FALSE(w->menu().streamdata->isEnabled());
    EXPECT_TRUE(w->menu().strstart->isEnabled());

    w->Timer1_Timer(); // the receiver has no map yet
    EXPECT_EQ(w->sbx[6]->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->Timer1.isActive());
    EXPECT_TRUE(player->mrl.isEmpty());

    fetcher.replies[kLogin + QStringLiteral("cgi-bin/getPMT")] = kTvMap;
    w->Timer1_Timer();
    EXPECT_FALSE(w->Timer1.isActive());
    EXPECT_EQ(player->mrl, QStringLiteral("http://root:pw@127.0.0.61:31339/0,0064,00a1,0066,0067,0068,00a1"));
    EXPECT_TRUE(player->options.contains(QStringLiteral(":audio-track=1")));
    EXPECT_EQ(player->calls.filter(QStringLiteral("playlistClear")).size(), 1);
    EXPECT_EQ(w->sbx[2]->text(), QStringLiteral("PMT:0064"));
    EXPECT_EQ(w->sbx[3]->text(), QStringLiteral("VPID:00A1"));
    EXPECT_EQ(w->sbx[4]->text(), QStringLiteral("APID:0067"));
    EXPECT_EQ(w->sbx[5]->text(), QStringLiteral("PPID:00A1"));
    EXPECT_EQ(w->sbx[1]->text(), QStringLiteral("Demo TV 1"));
    EXPECT_EQ(ChannelTree::image(w->tree().at(2)), 5); // scrambled
    EXPECT_EQ(w->ListView1.value(QStringLiteral("000002K1:0:1:83:437:1:c00000:0:0:0:"))[ChannelRow::Ca],
              QStringLiteral("1800:"));
    EXPECT_TRUE(w->menu().streamdata->isEnabled());
    EXPECT_TRUE(w->Picture2->isHidden());
    EXPECT_TRUE(w->Timer2.isActive());

    w->Timer2_Timer(); // no guide yet: asks again
    EXPECT_TRUE(w->Timer2.isActive());
    fetcher.replies[kLogin + QStringLiteral("cgi-bin/getEIT")] = kGuide;
    w->Timer2_Timer();
    EXPECT_FALSE(w->Timer2.isActive());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Demo TV 1 (News) - Orvane"));
    EXPECT_EQ(w->sbx[1]->toolTip(), QStringLiteral("Headlines"));
    const QString guide = w->oepgdesc->toPlainText();
    EXPECT_TRUE(guide.contains(QLatin1String("19:09:52 120min(s)\nNews - Headlines\n")));
    EXPECT_TRUE(guide.contains(QLatin1String("60min(s)\nFilm - Plot\n")));
    EXPECT_EQ(guide.count(QString(31, u'_')), 2);
}

TEST_F(Playback, RadioPlaysFromTheRadioPortBehindTheCover)
{
    activate(3);
    fetcher.replies[kLogin + QStringLiteral("cgi-bin/getPMT")] =
        "result=+okPMT(0070)\nPCR_PID=0071\nPMTEntry\nstream_type=03\nelementary_PID=0071\nES_info\n";
    w->Timer1_Timer();
    EXPECT_EQ(player->mrl, QStringLiteral("http://root:pw@127.0.0.61:31343/0071"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("Playing Audio Stream"));
    EXPECT_FALSE(w->Picture2->isHidden());
    EXPECT_FALSE(w->menu().desktop->isEnabled());
}

TEST_F(Playback, ARecordingGivesUpOnItsMapAfterFourPolls)
{
    activate(4);
    for (int i = 0; i < 3; ++i)
        w->Timer1_Timer();
    EXPECT_TRUE(player->mrl.isEmpty());
    w->Timer1_Timer();
    EXPECT_EQ(player->mrl, QStringLiteral("ftp://root:pw@127.0.0.61/hdd/movie/Evening%20News.ts"));
    EXPECT_TRUE(w->Timer5.isActive());
    EXPECT_TRUE(w->Timer2.isActive());
}

TEST_F(Playback, AMediaFileIsNotZappedButPlaysAtOnce)
{
    QTreeWidgetItem* root = w->tree().find(QStringLiteral("000004FDreambox"));
    ASSERT_NE(root, nullptr);
    QTreeWidgetItem* file = w->tree().add(root, QStringLiteral("000005X4096:0:0:0:0:0:0:0:0:0:/hdd/song.mp3"),
                                          QStringLiteral("song.mp3"), 4);
    w->TreeView2->setCurrentItem(file);
    w->TreeView2_DblClick();
    EXPECT_TRUE(zaps().isEmpty());
    EXPECT_TRUE(w->Timer1.isActive());
    w->Timer1_Timer();
    EXPECT_EQ(player->mrl, QStringLiteral("ftp://root:pw@127.0.0.61/hdd/song.mp3"));
    EXPECT_FALSE(w->Timer2.isActive());
    EXPECT_EQ(w->Label9->text(), QStringLiteral("Playing Audio Stream"));
}

TEST_F(Playback, EnterPlaysTheSelectedChannel)
{
    w->TreeView2->setCurrentItem(w->tree().at(2));
    w->Form_KeyDown(13);
    EXPECT_EQ(zaps().size(), 1);
}

TEST_F(Playback, StartUpPlaysTheLastChannel)
{
    home.write(QStringLiteral("orvane.ini"),
               "[Connection]\r\ns_ip=127.0.0.61\r\ns_pass=pw\r\n"
               "[General]\r\ns_lastplayed=000002K1:0:1:83:437:1:c00000:0:0:0:\r\n");
    Orvane again(ProgramFiles{home.path()},
                 OrvaneServices{fetcher, pinger, clock, prompts,
                                [](unsigned long) { return std::make_unique<FakePlayer>(); }});
    again.Form_Load();
    EXPECT_EQ(zaps().size(), 1);
    EXPECT_EQ(again.TreeView2->currentItem(), again.tree().at(2));
}

TEST_F(Playback, PlayAfterAStopPollsTheMapAgain)
{
    w->MMPause->setText(QStringLiteral("4"));
    w->MMPause_Click(); // nothing loaded: position -20
    EXPECT_TRUE(w->Timer1.isActive());
    EXPECT_EQ(w->MMPause->text(), QStringLiteral(";"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("Switching Channel"));
    EXPECT_TRUE(player->calls.filter(QStringLiteral("key-pressed")).isEmpty());

    player->addTarget(QStringLiteral("x"), {}, 12, -666);
    w->MMPause_Click(); // playing: pause
    EXPECT_EQ(w->MMPause->text(), QStringLiteral("4"));
    EXPECT_EQ(player->calls.filter(QStringLiteral("key-pressed")).size(), 1);
}

TEST_F(Playback, VolumeLevelsAndJumps)
{
    w->menu().mvl0->trigger();
    EXPECT_EQ(player->volume, 0);
    EXPECT_EQ(player->calls.filter(QStringLiteral("key-pressed")).size(), 1);
    w->menu().mvl100->trigger();
    EXPECT_EQ(player->volume, 200);
    w->menu().mvl50->trigger();
    EXPECT_EQ(player->volume, 100);
    EXPECT_EQ(player->calls.filter(QStringLiteral("key-pressed")).size(), 4);

    w->Slider1->setValue(985);
    w->mforward_Click();
    EXPECT_EQ(w->Slider1->value(), 1000);
    EXPECT_FLOAT_EQ(player->position, 1.0f);
    w->Slider1->setValue(15);
    w->mback_Click();
    EXPECT_EQ(w->Slider1->value(), 0);
}

TEST_F(Playback, TheEpgPanelSlidesIn)
{
    w->Label11->onClick();
    EXPECT_TRUE(w->menu().epgover->isChecked());
    EXPECT_EQ(w->epgframe->height(), 2700 / 15);
    while (w->tmrTween.isActive())
        w->tmrTween_Timer();
    EXPECT_EQ(w->epgframe->y() + w->epgframe->height(), w->ccont->height());
    w->menu().epgover->trigger();
    while (w->tmrTween.isActive())
        w->tmrTween_Timer();
    EXPECT_EQ(w->epgframe->height(), 0);
}

} // namespace
