#include "../support/WindowTest.h"
#include "core/box/PingStatus.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>

namespace {

const QByteArray kScrambledMap = WindowTest::kMap + "<CA_system_ID>1800</CA_system_ID>\n";
const QByteArray kTwoEvents =
    "result=+okEIT(0083)\nevents\nEITEvent\nevent_id=1\nstart_time=43C2A6F0\nduration=1C20\n"
    "descriptors\n<ShortEventDescriptor><event_name>News</event_name><text>Headlines</text>"
    "</ShortEventDescriptor>\nEITEvent\nevent_id=2\nstart_time=43C2C310\nduration=0E10\n"
    "descriptors\n<ShortEventDescriptor><event_name>Film</event_name><text>Plot</text>"
    "</ShortEventDescriptor>\n";

class Playback : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeSettings();
        home.write(QStringLiteral("channels.txt"), kChannels);
    }
    QStringList zaps() const { return transport.sent.filter(QStringLiteral("zapTo")); }
    QString selected() const { return selectedText(find<QTreeView>("TreeView2")); }
};

TEST_F(Playback, ATvChannelIsZappedPlayedAndItsGuideShown)
{
    transport.setReply("cgi-bin/getPMT", kScrambledMap);
    transport.setReply("cgi-bin/getEIT", kTwoEvents);
    open();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_EQ(zaps(), QStringList{QStringLiteral("GET cgi-bin/zapTo?path=1:0:1:83:437:1:c00000:0:0:0:")});
    EXPECT_EQ(player.address,
              QStringLiteral("http://root:dreambox@127.0.0.9:31339/0,0064,00a1,0066,0067,0068,00a1"));
    EXPECT_TRUE(player.options.contains(QStringLiteral(":audio-track=1")));
    EXPECT_EQ(text("sbx1"), QStringLiteral("Demo TV 1"));
    EXPECT_EQ(text("sbx2"), QStringLiteral("PMT:0064"));
    EXPECT_EQ(text("sbx3"), QStringLiteral("VPID:00A1"));
    EXPECT_EQ(text("sbx4"), QStringLiteral("APID:0067"));
    EXPECT_EQ(text("sbx5"), QStringLiteral("PPID:00A1"));
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK OK"));
    EXPECT_TRUE(action("streamdata")->isEnabled());
    EXPECT_TRUE(action("strstart")->isEnabled());
    EXPECT_TRUE(action("desktop")->isEnabled());
    EXPECT_FALSE(find("Picture2")->isVisible());
    EXPECT_TRUE(find("VLCPlugin1")->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Demo TV 1 (News) - Orvane"));
    EXPECT_EQ(find<QLabel>("sbx1")->toolTip(), QStringLiteral("Headlines"));
    const QString guide = find<QPlainTextEdit>("oepgdesc")->toPlainText();
    EXPECT_TRUE(guide.contains(QLatin1String("19:09:52 120min(s)\nNews - Headlines\n")));
    EXPECT_TRUE(guide.contains(QLatin1String("60min(s)\nFilm - Plot\n")));
    EXPECT_EQ(guide.count(QString(31, u'_')), 2);
    EXPECT_EQ(transport.sent.filter(QStringLiteral("getEIT")).size(), 1);
}

TEST_F(Playback, HeadersAndSeparatorsChangeNothing)
{
    open();
    activate(QStringLiteral("Favourites"));
    activate(QStringLiteral("--- Public ---"));
    settle();
    EXPECT_EQ(transport.sent.size(), 2); // only the tree's load pinged
    EXPECT_TRUE(player.calls.isEmpty());
}

TEST_F(Playback, AnUnreachableReceiverOnlySetsTheNetworkStatus)
{
    open();
    transport.pingStatus = PingStatus::TimedOut;
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK ERROR"));
    EXPECT_TRUE(zaps().isEmpty());
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvane"));
}

TEST_F(Playback, ARefusedLoginSaysSoAndStartsNoStream)
{
    transport.setReply("cgi-bin/getPMT", "<html><title>Error 401</title></html>", 401);
    open();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK ERROR"));
    EXPECT_TRUE(find<QLabel>("sbx7")->toolTip().contains(QLatin1String("refused the login")));
    EXPECT_TRUE(text("sbx2").isEmpty());
}

TEST_F(Playback, EnterPlaysTheSelectedChannel)
{
    open();
    auto* tree = find<QTreeView>("TreeView2");
    tree->setCurrentIndex(findNode(tree, QStringLiteral("Demo TV 2")));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
    settle();
    EXPECT_EQ(zaps(), QStringList{QStringLiteral("GET cgi-bin/zapTo?path=1:0:1:84:437:1:c00000:0:0:0:")});
}

TEST_F(Playback, RadioPlaysFromTheRadioPortBehindTheCover)
{
    transport.setReply("cgi-bin/getPMT",
                       "result=+okPMT(0070)\nPCR_PID=0071\nPMTEntry\nstream_type=03\nelementary_PID=0071\n");
    open();
    activate(QStringLiteral("Demo Radio"));
    settle();
    EXPECT_EQ(player.address, QStringLiteral("http://root:dreambox@127.0.0.9:31343/0071"));
    EXPECT_EQ(text("Label9"), QStringLiteral("Playing Audio Stream"));
    EXPECT_TRUE(find("Picture2")->isVisible());
    EXPECT_FALSE(action("desktop")->isEnabled());
}

TEST_F(Playback, WallpaperModeEndsWithARadioChannelAndStaysOffAfterIt)
{
    open();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    press(QKeySequence(QStringLiteral("Ctrl+W"))); // Wallpaper Mode on
    settle();
    ASSERT_TRUE(action("desktop")->isChecked());
    EXPECT_TRUE(player.options.contains(QStringLiteral(":directx-wallpaper")));
    transport.setReply("cgi-bin/getPMT",
                       "result=+okPMT(0070)\nPCR_PID=0071\nPMTEntry\nstream_type=03\nelementary_PID=0071\n");
    activate(QStringLiteral("Demo Radio"));
    settle();
    EXPECT_FALSE(action("desktop")->isChecked());
    EXPECT_TRUE(player.options.contains(QStringLiteral(":no-directx-wallpaper")));
    transport.setReply("cgi-bin/getPMT", kMap);
    activate(QStringLiteral("Demo TV 2"));
    settle();
    EXPECT_FALSE(action("desktop")->isChecked());
    EXPECT_TRUE(player.options.contains(QStringLiteral(":no-directx-wallpaper")));
}

TEST_F(Playback, ARecordingPlaysOverFtpWithItsProgress)
{
    transport.setReply("cgi-bin/getPMT", "result=ERROR\n");
    open();
    activate(QStringLiteral("News"));
    settle(300);
    EXPECT_EQ(player.address, QStringLiteral("ftp://root:dreambox@127.0.0.9/hdd/movie/News.ts"));
    EXPECT_TRUE(find<QSlider>("Slider1")->isVisible());
    EXPECT_TRUE(action("mplaypause")->isEnabled());
    player.at = 0.4567f;
    settle(10);
    EXPECT_EQ(find<QSlider>("Slider1")->value(), 457);
    EXPECT_EQ(text("sbx1"), QStringLiteral("News (45%)"));
}

TEST_F(Playback, TheSliderSeeksHoweverTheUserMovesIt)
{
    transport.setReply("cgi-bin/getPMT", "result=ERROR\n");
    open();
    activate(QStringLiteral("News"));
    settle(300);
    auto* slider = find<QSlider>("Slider1");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp); // like a click on the groove
    EXPECT_TRUE(player.calls.last().startsWith(QLatin1String("seek ")));
    const QString first = player.calls.last();
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(player.calls.last(), QStringLiteral("seek 1"));
    EXPECT_NE(first, player.calls.last());
    press(QKeySequence(QStringLiteral("Ctrl+J"))); // Jump Back: 2 % of the file
    EXPECT_EQ(player.calls.last(), QStringLiteral("seek 0.98"));
    EXPECT_EQ(slider->value(), 980);
}

TEST_F(Playback, StartUpPlaysTheLastChannelOnlyWhenSoSet)
{
    writeSettings("s_lastplayed=000002K1:0:1:83:437:1:c00000:0:0:0:\r\n");
    open();
    EXPECT_TRUE(zaps().isEmpty()); // s_startplay=0
    window.reset();                // it saves its settings as it goes
    home.write(QStringLiteral("orvane.ini"), "[Connection]\r\ns_ip=127.0.0.9\r\n[General]\r\n"
                                             "s_lastplayed=000002K1:0:1:83:437:1:c00000:0:0:0:\r\n");
    open();
    EXPECT_EQ(zaps().size(), 1);
    EXPECT_EQ(selected(), QStringLiteral("Demo TV 1"));
}

TEST_F(Playback, PlayAfterAStopStartsTheChannelAgain)
{
    open();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    const qsizetype polls = transport.sent.filter(QStringLiteral("getPMT")).size();
    press(QKeySequence(QStringLiteral("Ctrl+N"))); // live TV has no media strip: the entry is off
    EXPECT_FALSE(player.calls.contains(QStringLiteral("pause")));
    QTest::mouseClick(find("MMPause"), Qt::LeftButton); // pause
    EXPECT_EQ(player.calls.last(), QStringLiteral("pause"));
    player.clear();
    QTest::mouseClick(find("MMPause"), Qt::LeftButton); // nothing loaded: the map is polled again
    settle();
    EXPECT_GT(transport.sent.filter(QStringLiteral("getPMT")).size(), polls);
    EXPECT_TRUE(player.playing);
}

TEST_F(Playback, TheGuidePanelSlidesIn)
{
    open();
    press(QKeySequence(QStringLiteral("Ctrl+O")));
    auto* tween = find<QTimer>("tmrTween");
    EXPECT_TRUE(QTest::qWaitFor([tween] { return !tween->isActive(); }, 5000));
    QWidget* guide = find("epgframe");
    EXPECT_EQ(guide->y() + guide->height(), find("ccont")->height());
    EXPECT_GT(guide->height(), 100);
}

TEST_F(Playback, VolumeLevels)
{
    open();
    action("mvl0")->trigger();
    EXPECT_EQ(player.calls.mid(player.calls.size() - 2),
              (QStringList{QStringLiteral("volume 0"), QStringLiteral("step -5")}));
    action("mvl100")->trigger();
    EXPECT_EQ(player.calls.mid(player.calls.size() - 2),
              (QStringList{QStringLiteral("volume 200"), QStringLiteral("step 5")}));
    action("mvl50")->trigger();
    EXPECT_EQ(
        player.calls.mid(player.calls.size() - 3),
        (QStringList{QStringLiteral("volume 100"), QStringLiteral("step -5"), QStringLiteral("step 5")}));
    press(QKeySequence(QStringLiteral("Shift+Ins")));
    EXPECT_EQ(player.calls.last(), QStringLiteral("step 5"));
}

} // namespace
