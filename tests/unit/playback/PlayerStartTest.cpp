#include "playback/PlayerStart.h"

#include "playback/PlayerControls.h"

#include <gtest/gtest.h>

namespace {

PlayerStartInput liveTv()
{
    PlayerStartInput in;
    in.pmt = QStringLiteral("0064");
    in.vpid = QStringLiteral("00a1");
    in.apids = QStringLiteral("0066,0067,");
    in.tpid = QStringLiteral("0068");
    in.pcr = QStringLiteral("00a1");
    in.login = QStringLiteral("http://root:pass@127.0.0.5:80/");
    in.s_port = QStringLiteral("31339");
    in.s_port2 = QStringLiteral("31343");
    in.s_port3 = QStringLiteral("80");
    in.s_user = QStringLiteral("root");
    in.s_pass = QStringLiteral("pass");
    in.s_vshow =
        QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ts,url=##zoFname:ts##}}");
    in.s_vpath = QStringLiteral("/rec");
    in.Text1 = QStringLiteral("000002K1:0:1:83:437:1:c00000:0:0:0:");
    in.Text4 = QStringLiteral("0066:0067:");
    in.Label3 = QStringLiteral("0067");
    in.Text8 = QStringLiteral("Demo TV 1");
    in.now = QTime(9, 5, 7);
    return in;
}

TEST(PlayerStart, LiveTelevisionAddressAndOptions)
{
    const PlayerStart start = buildPlayerStart(liveTv());
    EXPECT_EQ(start.vlcstring,
              QStringLiteral("http://root:pass@127.0.0.5:31339/0,0064,00a1,0066,0067,0068,00a1"));
    EXPECT_EQ(start.options,
              (QStringList{QStringLiteral(":no-directx-wallpaper"), QStringLiteral(":audio-track=1"),
                           QStringLiteral(":ftp-user=root"), QStringLiteral(":ftp-pwd=pass")}));
    EXPECT_EQ(start.outputFile, QStringLiteral("/rec/Demo TV 1 9-5-7.ts"));
}

TEST(PlayerStart, NoTeletextLeavesOneCommaBeforeThePcr)
{
    PlayerStartInput in = liveTv();
    in.tpid = QStringLiteral("0000");
    EXPECT_EQ(buildPlayerStart(in).vlcstring,
              QStringLiteral("http://root:pass@127.0.0.5:31339/0,0064,00a1,0066,0067,00a1"));
}

TEST(PlayerStart, AudioTrackByPlaceInTheList)
{
    PlayerStartInput in = liveTv();
    in.Text4 = QStringLiteral("0064:0065:0066:");
    in.Label3 = QStringLiteral("0066");
    EXPECT_EQ(buildPlayerStart(in).options[1], QStringLiteral(":audio-track=2"));
    in.Text4 = QStringLiteral("0066:");
    in.Label3 = QStringLiteral("0066");
    EXPECT_EQ(buildPlayerStart(in).options[1], QStringLiteral(":audio-track=0"));
    in.Text4 = QStringLiteral("0064:0065:0066:");
    in.autoSoundtrack = false;
    EXPECT_EQ(buildPlayerStart(in).options[1], QStringLiteral(":audio-track=0"));
}

TEST(PlayerStart, OutputStringTakesTheTemporaryFile)
{
    PlayerStartInput in = liveTv();
    in.outputRunning = true;
    in.aspectOption = QStringLiteral(":aspect-ratio=16:9");
    const PlayerStart start = buildPlayerStart(in);
    EXPECT_EQ(
        start.options.front(),
        QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ts,url=/rec/zotmpout.out}}"));
    EXPECT_EQ(start.options.back(), QStringLiteral(":aspect-ratio=16:9"));

    in.s_vshow = QStringLiteral(":demux=dump");
    EXPECT_EQ(buildPlayerStart(in).options.front(), QStringLiteral(":demux=dump"));
    EXPECT_EQ(buildPlayerStart(in).outputFile, QStringLiteral("/rec/Demo TV 1 9-5-7."));
}

TEST(PlayerStart, AChannelNameCannotLeaveTheOutputFolder)
{
    PlayerStartInput in = liveTv();
    in.Text8 = QStringLiteral("../../etc/News: 24/7");
    EXPECT_EQ(buildPlayerStart(in).outputFile, QStringLiteral("/rec/.._.._etc_News_ 24_7 9-5-7.ts"));
    EXPECT_EQ(fileNameOf(QStringLiteral("..")), QStringLiteral("__"));
}

TEST(PlayerStart, RadioPlaysTheChosenAudioPidFromTheRadioPort)
{
    PlayerStartInput in = liveTv();
    in.video = false;
    in.Label3 = QStringLiteral("0071");
    EXPECT_EQ(buildPlayerStart(in).vlcstring, QStringLiteral("http://root:pass@127.0.0.5:31343/0071"));
}

TEST(PlayerStart, FilesPlayOverFtpWithTheirPathEscaped)
{
    PlayerStartInput in = liveTv();
    in.Text1 = QStringLiteral("000007K1:0:1:83:437:1:c00000:0:0:0:/hdd/movie/Evening News #1.ts");
    in.login = QStringLiteral("http://root:http-pass@127.0.0.5:80/");
    EXPECT_EQ(buildPlayerStart(in).vlcstring,
              QStringLiteral("ftp://root:http-pass@127.0.0.5/hdd/movie/Evening%20News%20%231.ts"));
    in.Text1 = QStringLiteral("000009X4096:0:0:0:0:0:0:0:0:0:/hdd/S\u00c3\u00bcd \u2020.mp3");
    EXPECT_EQ(buildPlayerStart(in).vlcstring,
              QStringLiteral("ftp://root:http-pass@127.0.0.5/hdd/S%C3%BCd%20%86.mp3"));
}

TEST(PlayerStart, ShownNameIsCutAfter46Characters)
{
    EXPECT_EQ(nicerText(QString(46, u'a')), QString(46, u'a'));
    EXPECT_EQ(nicerText(QString(47, u'a')), QString(42, u'a') + QStringLiteral(" ..."));
}

TEST(PlayerControls, JumpsAndSliderText)
{
    const std::pair<int, int> forward[] = {{985, 1000}, {980, 1000}, {979, 999}, {0, 20}};
    for (const auto& [from, to] : forward)
        EXPECT_EQ(jumpForward(from), to) << from;
    const std::pair<int, int> back[] = {{15, 0}, {20, 0}, {21, 1}, {1000, 980}};
    for (const auto& [from, to] : back)
        EXPECT_EQ(jumpBack(from), to) << from;
    EXPECT_EQ(sliderText(QStringLiteral("News"), 457), QStringLiteral("News (45%)"));
}

} // namespace
