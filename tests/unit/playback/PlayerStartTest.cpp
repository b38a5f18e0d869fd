#include "core/playback/PlayerStart.h"
#include "core/playback/MediaControls.h"
#include "core/playback/StreamOutput.h"

#include "../../support/TempHome.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

PlayerStartInput liveTv()
{
    PlayerStartInput in;
    in.pids.pmt = 0x64;
    in.pids.video = 0xa1;
    in.pids.allAudio = {0x66, 0x67};
    in.pids.audio = 0x67;
    in.pids.teletext = 0x68;
    in.pids.pcr = 0xa1;
    in.address = {QStringLiteral("127.0.0.9"), QStringLiteral("root"),  QStringLiteral("pass"),
                  QStringLiteral("80"),        QStringLiteral("31339"), QStringLiteral("31343")};
    in.outputString =
        QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ts,url=##zoFname:ts##}}");
    in.outputFolder = QStringLiteral("/rec");
    in.key = *ChannelKey::parse(QStringLiteral("000002K1:0:1:83:437:1:c00000:0:0:0:"));
    in.name = QStringLiteral("Demo TV 1");
    in.now = QTime(9, 5, 7);
    return in;
}

TEST(PlayerStart, LiveTelevisionAddressAndOptions)
{
    const PlayerStart start = buildPlayerStart(liveTv());
    EXPECT_EQ(start.address.forPlayer(),
              QStringLiteral("http://root:pass@127.0.0.9:31339/0,0064,00a1,0066,0067,0068,00a1"));
    EXPECT_EQ(start.options,
              (QStringList{QStringLiteral(":no-directx-wallpaper"), QStringLiteral(":audio-track=1"),
                           QStringLiteral(":ftp-user=root"), QStringLiteral(":ftp-pwd=pass")}));
    EXPECT_EQ(start.outputFile, QStringLiteral("/rec/Demo TV 1 9-5-7.ts"));
}

TEST(PlayerStart, NoTeletextLeavesOneCommaBeforeThePcr)
{
    PlayerStartInput in = liveTv();
    in.pids.teletext = std::nullopt;
    EXPECT_EQ(buildPlayerStart(in).address.forPlayer(),
              QStringLiteral("http://root:pass@127.0.0.9:31339/0,0064,00a1,0066,0067,00a1"));
}

TEST(PlayerStart, OnlyWellFormedPidsAndNoMoreThanTheReceiverTakes)
{
    PlayerStartInput in = liveTv();
    in.pids.allAudio = {0x66, pidFromText(u"zz"), pidFromText(u"2000"), 0x67}; // none, beyond 13 bits
    EXPECT_EQ(buildPlayerStart(in).address.forPlayer(),
              QStringLiteral("http://root:pass@127.0.0.9:31339/0,0064,00a1,0066,0067,0068,00a1"));
    in.pids.allAudio.clear();
    for (int pid = 0x100; pid < 0x100 + 3000; ++pid)
        in.pids.allAudio << quint16(pid);
    const QStringList pids = buildPlayerStart(in).address.forPlayer().section(u'/', 3).split(u',');
    EXPECT_EQ(pids.size(), MaxStreamPids);
    EXPECT_EQ(pids.constLast(), QStringLiteral("00a1")); // the PCR stays
}

TEST(PlayerStart, AudioTrackByPlaceInTheList)
{
    PlayerStartInput in = liveTv();
    in.pids.allAudio = {0x64, 0x65, 0x66};
    in.pids.audio = 0x66;
    EXPECT_EQ(buildPlayerStart(in).options[1], QStringLiteral(":audio-track=2"));
    in.pids.allAudio = {0x66};
    EXPECT_EQ(buildPlayerStart(in).options[1], QStringLiteral(":audio-track=0"));
    in.pids.allAudio = {0x64, 0x65, 0x66};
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

    in.outputString = QStringLiteral(":sout=#display");
    EXPECT_EQ(buildPlayerStart(in).options.front(), QStringLiteral(":sout=#display"));
    EXPECT_EQ(buildPlayerStart(in).outputFile, QStringLiteral("/rec/Demo TV 1 9-5-7."));
}

TEST(PlayerStart, ADumpWritesTheTemporaryFileAsATransportStream)
{
    PlayerStartInput in = liveTv();
    in.outputRunning = true;
    in.outputString = QStringLiteral(":demux=dump");
    const PlayerStart start = buildPlayerStart(in);
    EXPECT_EQ(start.options.front(), QStringLiteral(":demux=dump"));
    EXPECT_TRUE(start.options.contains(QStringLiteral(":demuxdump-file=/rec/zotmpout.out")));
    EXPECT_EQ(start.outputFile, QStringLiteral("/rec/Demo TV 1 9-5-7.ts"));
}

TEST(PlayerStart, AChannelNameCannotLeaveTheOutputFolder)
{
    PlayerStartInput in = liveTv();
    in.name = QStringLiteral("../../etc/News: 24/7");
    EXPECT_EQ(buildPlayerStart(in).outputFile, QStringLiteral("/rec/.._.._etc_News_ 24_7 9-5-7.ts"));
    EXPECT_EQ(fileNameOf(QStringLiteral("..")), QStringLiteral("__"));
}

TEST(PlayerStart, ALongChannelNameIsCutByBytesSoTheFileNameFits)
{
    TempHome folder;
    PlayerStartInput in = liveTv();
    in.outputString = QStringLiteral(":sout=#std{access=file,mux=ts,url=##zoFname:ts##}");
    in.outputFolder = folder.path();
    const QString names[] = {QString(300, u'a'), QString(150, u'\u00fc'), QString(100, u'\u20ac'),
                             QString(80, u'x') + QStringLiteral("\U0001F600").repeated(60)};
    for (const QString& name : names) {
        in.name = name;
        const QString fileName = QFileInfo(buildPlayerStart(in).outputFile).fileName();
        const QByteArray onDisk = QFile::encodeName(fileName);
        EXPECT_LE(onDisk.size(), MaxFileNameBytes - FreeNameRoomBytes) << name.toStdString();
        EXPECT_GT(onDisk.size(), MaxFileNameBytes - FreeNameRoomBytes - 4)
            << name.toStdString();                      // cut, not emptied
        EXPECT_EQ(QFile::decodeName(onDisk), fileName); // no broken character
        EXPECT_TRUE(fileName.endsWith(QLatin1String(" 9-5-7.ts")));
        EXPECT_TRUE(name.startsWith(fileName.chopped(9)));
        QFile file(folder.file(fileName.chopped(3) + QStringLiteral(" (2).ts")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    }
    in.name = QStringLiteral("Short");
    EXPECT_EQ(QFileInfo(buildPlayerStart(in).outputFile).fileName(), QStringLiteral("Short 9-5-7.ts"));
}

TEST(PlayerStart, RadioPlaysTheChosenAudioPidFromTheRadioPort)
{
    PlayerStartInput in = liveTv();
    in.video = false;
    in.pids.audio = 0x71;
    EXPECT_EQ(buildPlayerStart(in).address.forPlayer(),
              QStringLiteral("http://root:pass@127.0.0.9:31343/0071"));
    // What a receiver's map or a hand-edited cell puts there goes into the address only as a PID.
    for (const char* notAPid : {"?x=1", "../a", "00 1", ""}) {
        in.pids.audio = pidFromText(QString::fromLatin1(notAPid));
        EXPECT_EQ(buildPlayerStart(in).address.forPlayer(),
                  QStringLiteral("http://root:pass@127.0.0.9:31343/0000"))
            << notAPid;
    }
}

TEST(PlayerStart, FilesPlayOverFtpWithTheirPathEscaped)
{
    PlayerStartInput in = liveTv();
    in.key = *ChannelKey::parse(
        QStringLiteral("000007K1:0:1:83:437:1:c00000:0:0:0:/hdd/movie/Evening News #1.ts"));
    in.address.password = QStringLiteral("http-pass");
    EXPECT_EQ(buildPlayerStart(in).address.forPlayer(),
              QStringLiteral("ftp://root:http-pass@127.0.0.9/hdd/movie/Evening%20News%20%231.ts"));
    in.key =
        *ChannelKey::parse(QStringLiteral("000009X4096:0:0:0:0:0:0:0:0:0:/hdd/S\u00c3\u00bcd \u2020.mp3"));
    EXPECT_EQ(buildPlayerStart(in).address.forPlayer(),
              QStringLiteral("ftp://root:http-pass@127.0.0.9/hdd/S%C3%BCd%20%86.mp3"));
}

TEST(PlayerStart, ShownNameIsCutAfter46Characters)
{
    EXPECT_EQ(shownName(QString(46, u'a')), QString(46, u'a'));
    EXPECT_EQ(shownName(QString(47, u'a')), QString(42, u'a') + QStringLiteral(" ..."));
}

TEST(MediaControls, JumpsStayOnTheSlider)
{
    const std::pair<int, int> forward[] = {{985, 1000}, {980, 1000}, {979, 999}, {0, 20}};
    for (const auto& [from, to] : forward)
        EXPECT_EQ(MediaControls::jumpedForward(from), to) << from;
    const std::pair<int, int> back[] = {{15, 0}, {20, 0}, {21, 1}, {1000, 980}};
    for (const auto& [from, to] : back)
        EXPECT_EQ(MediaControls::jumpedBack(from), to) << from;
}

struct Translation
{
    const char* name;
    const char* stored;
    const char* forLibvlc;
};

void PrintTo(const Translation& t, std::ostream* os)
{
    *os << t.name;
}

class StreamOutput : public ::testing::TestWithParam<Translation>
{
};

TEST_P(StreamOutput, StoredPresetsSayWhatLibvlc3Reads)
{
    const QStringList options =
        libvlcOptions({QLatin1String(GetParam().stored), QStringLiteral(":audio-track=1")});
    EXPECT_EQ(options.front(), QLatin1String(GetParam().forLibvlc));
    EXPECT_TRUE(options.contains(QStringLiteral(":no-sout-all"))); // only the chosen soundtrack
    EXPECT_TRUE(hasStreamOutput(options));
}

INSTANTIATE_TEST_SUITE_P(
    Presets, StreamOutput,
    ::testing::Values(
        Translation{
            "TransportStreamKeepsItsPids",
            ":sout=#duplicate{dst=display,dst=std{access=file,mux=ts,url=/r/zotmpout.out}}",
            ":sout=#duplicate{dst=display,dst=std{access=file,mux=ts{es-id-pid},dst=/r/zotmpout.out}}"},
        Translation{"Mp3TakesTheSoundtrackAlone",
                    ":sout=#transcode{acodec=mp3,ab=128,channels=2}:duplicate{dst=display,dst=std{access="
                    "file,mux=raw,url=/r/zotmpout.out}}",
                    ":sout=#transcode{acodec=mp3,ab=128,channels=2}:duplicate{dst=display,dst=std{access="
                    "file,mux=raw,dst=/r/zotmpout.out},select=novideo}"},
        Translation{"ProgramStream",
                    ":sout=#duplicate{dst=display,dst=std{access=file,mux=ps,url=/r/zotmpout.out}}",
                    ":sout=#duplicate{dst=display,dst=std{access=file,mux=ps,dst=/r/zotmpout.out}}"},
        Translation{"ServerListensWhereItSays",
                    ":sout=#duplicate{dst=display,dst=std{access=http,mux=raw,url=192.168.0.1:1234}}",
                    ":sout=#duplicate{dst=display,dst=std{access=http,mux=ts,dst=192.168.0.1:1234}}"},
        Translation{"NewSyntaxStaysAsItIs", ":sout=#std{access=file,mux=ts{es-id-pid},dst=\"/r/a,b.ts\"}",
                    ":sout=#std{access=file,mux=ts{es-id-pid},dst=\"/r/a,b.ts\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamOutputOptions, OtherOptionsPassUnchanged)
{
    const QStringList plain = {QStringLiteral(":no-directx-wallpaper"), QStringLiteral(":audio-track=0")};
    EXPECT_EQ(libvlcOptions(plain), plain);
    EXPECT_FALSE(hasStreamOutput(plain));
    EXPECT_TRUE(hasStreamOutput({QStringLiteral(":demux=dump")}));
}

} // namespace
