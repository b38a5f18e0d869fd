// Recording and re-streaming with the real player: each preset gives the file its caption says.
#include "../support/FfProbe.h"
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"

#include <QAction>
#include <QDir>
#include <QtTest/QTest>

namespace {

// Fixture whose settings point the output folder at the temporary home, so the files it records
// land where finalFile looks for them.
class Output : public LiveWindow
{
protected:
    // Plays Demo TV 1, outputs with the preset for a few seconds, stops: the final file.
    QString record(int preset, const QByteArray& settings = {})
    {
        // The settings are INI text with CRLF line ends. The extra settings follow the s_vpath
        // line, so they join the [Output] section unless they open a section of their own.
        open("[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n" + settings);
        play(QStringLiteral("Demo TV 1"));
        // An empty string here makes the caller's endsWith assertion fail instead of recording
        // from a player that never started.
        if (!QTest::qWaitFor([this] { return player->isPlaying(); }, 20000))
            return {};
        return LiveWindow::record(preset, QStringLiteral("Demo TV 1"));
    }
    QString finalFile() const
    {
        // The pattern needs the channel name, a space, two dashes and an extension, so the
        // temporary zotmpout.out never matches it.
        const QStringList files =
            QDir(home.path()).entryList({QStringLiteral("Demo TV 1 *-*-*.*")}, QDir::Files);
        // When several files match, the first in the listing's order is taken. When none matches,
        // the result is an empty string, which tests compare against.
        return files.isEmpty() ? QString() : home.file(files.front());
    }
};

// What each stored preset makes of Demo TV 1 (video 00a1, German sound 0066, English 0067, the
// English one chosen): the file's ending, its container as ffprobe names it and its streams as
// "<type> <codec> <id>" (in any order: a program stream lists them as they first come).
struct Preset
{
    // Used only to name test instances and to print the parameter.
    const char* name;
    // The preset index handed to record.
    int preset;
    // The loopback address that the simulated receiver for this case listens on.
    const char* address;
    const char* extension;
    const char* format;
    // Compared only after both lists are sorted.
    QStringList streams;
};

// gtest calls this to print a parameter, so a failure shows the preset's name instead of a dump of
// the struct's bytes.
void PrintTo(const Preset& p, std::ostream* os)
{
    *os << p.name;
}

class OutputPreset : public Output, public ::testing::WithParamInterface<Preset>
{
};

// Records with each stored preset and checks the file's ending, its container and its streams
// against the row for that preset.
TEST_P(OutputPreset, GivesTheFileItsCaptionSays)
{
    const Preset& p = GetParam();
    ASSERT_RECEIVER(startBox(p.address));
    const QString file = record(p.preset);
    // Asserting first stops the test before ffprobe is run on an empty or unexpected path.
    ASSERT_TRUE(file.endsWith(QLatin1String(p.extension))) << file.toStdString();
    const Probe probe = ffprobe(file);
    EXPECT_EQ(probe.format, QLatin1String(p.format));
    // Both lists are sorted because a program stream lists its streams in the order they first
    // come, which is not fixed.
    QStringList streams = probe.streams;
    streams.sort();
    QStringList expected = p.streams;
    expected.sort();
    EXPECT_EQ(streams, expected);
}

// The last argument names each instance after Preset::name, e.g.
// Stored/OutputPreset.GivesTheFileItsCaptionSays/Dump. In the Mp3 row, the trailing space in
// "audio mp3 " is an empty id field.
INSTANTIATE_TEST_SUITE_P(
    Stored, OutputPreset,
    ::testing::Values(
        // The video and the chosen soundtrack, with their PIDs.
        Preset{"MpegTs",
               0,
               loopback("Output.MpegTs"),
               ".ts",
               "mpegts",
               {QStringLiteral("video mpeg2video 0xa1"), QStringLiteral("audio mp2 0x67")}},
        // The soundtrack alone.
        Preset{"Mp3", 1, loopback("Output.Mp3"), ".mp3", "mp3", {QStringLiteral("audio mp3 ")}},
        Preset{"MpegPs",
               2,
               loopback("Output.MpegPs"),
               ".mpg",
               "mpeg",
               {QStringLiteral("video mpeg2video 0x1e0"), QStringLiteral("audio mp2 0x1c0")}},
        // The transport stream as received.
        Preset{"Dump",
               4,
               loopback("Output.Dump"),
               ".ts",
               "mpegts",
               {QStringLiteral("video mpeg2video 0xa1"), QStringLiteral("audio mp2 0x66"),
                QStringLiteral("audio mp2 0x67")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Serves the stream over HTTP through a custom preset while the window keeps displaying it. An
// independent ffprobe must then read the served stream as MPEG-TS.
TEST_F(Output, ServerOutputIsATransportStreamAnotherPlayerOpens)
{
    ASSERT_RECEIVER(startBox(loopback("Output.Server")));
    // The server listens on the receiver's loopback address at port 8123, and the client below
    // connects to the same address.
    const QByteArray server = loopback("Output.Server") + QByteArray(":8123");
    // Preset 3 is filled with a sout chain that duplicates the stream: one copy goes to the
    // display and one to an HTTP server with the raw mux. That is why the window can go on
    // playing.
    open("[Output]\r\ns_vpath=" + home.path().toUtf8() +
         "\r\ns_pstring(3)=:sout=#duplicate{dst=display,dst=std{access=http,mux=raw,url=" + server +
         "}}\r\n");
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    find<QAction>("upreset(3)")->trigger();
    find<QAction>("strstart")->trigger();
    // A fixed pause before the client connects. After it, the client still has up to thirty
    // seconds to finish.
    QTest::qWait(3000);
    // A second player, while the window plays on.
    ChildProcess client(QStringLiteral("ffprobe"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                         QStringLiteral("format=format_name"), QStringLiteral("-of"),
                         QStringLiteral("csv=p=0"), QLatin1String("http://" + server)},
                        ChildProcess::Out);
    // Polled with a zero timeout inside qWaitFor, which processes events between tries, so the
    // window keeps playing while ffprobe reads.
    ASSERT_TRUE(QTest::qWaitFor([&client] { return client.waitForFinished(0); }, 30000));
    // With csv=p=0, ffprobe prints only the format name, so the whole trimmed output is compared.
    EXPECT_EQ(client.out().trimmed(), QByteArray("mpegts"));
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(Output, ClosingWhileRecordingLeavesACompleteNamedFile)
{
    ASSERT_RECEIVER(startBox(loopback("Output.Closing")));
    open("[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n");
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    find<QAction>("strstart")->trigger();
    // The temporary file must grow past 64 * 1024 = 65536 bytes, so there is real content before
    // the window closes.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return QFileInfo(home.file(QStringLiteral("zotmpout.out"))).size() > 64 * 1024; }, 20000));
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 10000));
    // The temporary file being gone and a final file being readable as mpegts together show that
    // closing finished the recording.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("zotmpout.out"))));
    const Probe probe = ffprobe(finalFile());
    EXPECT_TRUE(probe.readable);
    EXPECT_EQ(probe.format, QStringLiteral("mpegts"));
}

TEST_F(Output, ARecordingOfAStreamThatCannotBePlayedStopsSaysWhyAndLeavesNoFile)
{
    // Nothing listens on the TV port the settings name.
    ASSERT_RECEIVER(startBox(loopback("Output.UnplayableStream"),
                             {QStringLiteral("--tv-port"), QStringLiteral("31340")}));
    open("[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n");
    play(QStringLiteral("Demo TV 1"));
    auto* start = find<QAction>("strstart");
    // The test waits for the start action to become enabled rather than for playback, because the
    // stream it names cannot be played.
    ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, 20000));
    start->trigger();
    // Only the first message shown is checked; any later ones are ignored.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.messages.isEmpty(); }, 20000));
    EXPECT_TRUE(dialogs.messages.front().endsWith(QLatin1String("the output was stopped.")))
        << dialogs.messages.front().toStdString();
    // After the failure both actions are back as they were before starting: start is enabled and
    // stop is disabled.
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(find<QAction>("strstop")->isEnabled());
    // Up to five seconds are allowed, because the removal need not have happened by the time the
    // message appears.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return !QFile::exists(home.file(QStringLiteral("zotmpout.out"))); }, 5000));
    EXPECT_EQ(finalFile(), QString());
}

} // namespace
