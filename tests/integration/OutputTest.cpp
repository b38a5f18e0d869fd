// Recording and re-streaming with the real player: each preset gives the file its caption says.
#include "../support/FfProbe.h"
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"

#include <QAction>
#include <QDir>
#include <QtTest/QTest>

namespace {

class Output : public LiveWindow
{
protected:
    // Plays Demo TV 1, outputs with the preset for a few seconds, stops: the final file.
    QString record(int preset, const QByteArray& settings = {})
    {
        open("[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n" + settings);
        play(QStringLiteral("Demo TV 1"));
        if (!QTest::qWaitFor([this] { return player->isPlaying(); }, 20000))
            return {};
        find<QAction>(QStringLiteral("upreset(%1)").arg(preset).toLatin1().constData())->trigger();
        find<QAction>("strstart")->trigger();
        const QString temporary = home.file(QStringLiteral("zotmpout.out"));
        if (!QTest::qWaitFor([&] { return QFileInfo(temporary).size() > 64 * 1024; }, 20000))
            return {};
        QTest::qWait(2000);
        find<QAction>("strstop")->trigger();
        QString final;
        if (!QTest::qWaitFor([&] { return !QFile::exists(temporary) && !(final = finalFile()).isEmpty(); },
                             10000))
            return {};
        return final;
    }
    QString finalFile() const
    {
        const QStringList files =
            QDir(home.path()).entryList({QStringLiteral("Demo TV 1 *-*-*.*")}, QDir::Files);
        return files.isEmpty() ? QString() : home.file(files.front());
    }
};

TEST_F(Output, MpegTsKeepsTheVideoAndTheChosenSoundtrackWithTheirPids)
{
    ASSERT_RECEIVER(startBox("127.0.0.101"));
    const QString file = record(0);
    ASSERT_TRUE(file.endsWith(QLatin1String(".ts"))) << file.toStdString();
    const Probe probe = ffprobe(file);
    EXPECT_EQ(probe.format, QStringLiteral("mpegts"));
    EXPECT_EQ(probe.streams,
              (QStringList{QStringLiteral("video mpeg2video 0xa1"), QStringLiteral("audio mp2 0x67")}));
}

TEST_F(Output, TranscodeToMp3GivesTheSoundtrackAlone)
{
    ASSERT_RECEIVER(startBox("127.0.0.102"));
    const QString file = record(1);
    ASSERT_TRUE(file.endsWith(QLatin1String(".mp3"))) << file.toStdString();
    const Probe probe = ffprobe(file);
    EXPECT_EQ(probe.format, QStringLiteral("mp3"));
    ASSERT_EQ(probe.streams.size(), 1);
    EXPECT_TRUE(probe.streams[0].startsWith(QLatin1String("audio mp3"))) << probe.streams[0].toStdString();
}

TEST_F(Output, MpegPsIsAProgramStream)
{
    ASSERT_RECEIVER(startBox("127.0.0.103"));
    const QString file = record(2);
    ASSERT_TRUE(file.endsWith(QLatin1String(".mpg"))) << file.toStdString();
    const Probe probe = ffprobe(file);
    EXPECT_EQ(probe.format, QStringLiteral("mpeg"));
    EXPECT_TRUE(probe.streams.join(u' ').contains(QLatin1String("video mpeg2video")));
}

TEST_F(Output, DumpStreamKeepsTheReceivedTransportStream)
{
    ASSERT_RECEIVER(startBox("127.0.0.104"));
    const QString file = record(4);
    ASSERT_TRUE(file.endsWith(QLatin1String(".ts"))) << file.toStdString();
    const Probe probe = ffprobe(file);
    EXPECT_EQ(probe.format, QStringLiteral("mpegts"));
    EXPECT_TRUE(probe.streams.contains(QStringLiteral("audio mp2 0x66")));
    EXPECT_TRUE(probe.streams.contains(QStringLiteral("audio mp2 0x67")));
}

TEST_F(Output, ServerOutputIsATransportStreamAnotherPlayerOpens)
{
    ASSERT_RECEIVER(startBox("127.0.0.105"));
    open("[Output]\r\ns_vpath=" + home.path().toUtf8() +
         "\r\ns_pstring(3)=:sout=#duplicate{dst=display,dst=std{access=http,mux=raw,url=127.0.0.105:8123}}"
         "\r\n");
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    find<QAction>("upreset(3)")->trigger();
    find<QAction>("strstart")->trigger();
    QTest::qWait(3000);
    // A second player, while the window plays on.
    ChildProcess client(QStringLiteral("ffprobe"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                         QStringLiteral("format=format_name"), QStringLiteral("-of"),
                         QStringLiteral("csv=p=0"), QStringLiteral("http://127.0.0.105:8123")},
                        ChildProcess::Out);
    ASSERT_TRUE(QTest::qWaitFor([&client] { return client.waitForFinished(0); }, 30000));
    EXPECT_EQ(client.out().trimmed(), QByteArray("mpegts"));
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(Output, ClosingWhileRecordingLeavesACompleteNamedFile)
{
    ASSERT_RECEIVER(startBox("127.0.0.106"));
    open("[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n");
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    find<QAction>("strstart")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return QFileInfo(home.file(QStringLiteral("zotmpout.out"))).size() > 64 * 1024; }, 20000));
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 10000));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("zotmpout.out"))));
    const Probe probe = ffprobe(finalFile());
    EXPECT_TRUE(probe.readable);
    EXPECT_EQ(probe.format, QStringLiteral("mpegts"));
}

// The simulated receiver of the test below.
constexpr const char* kReceiver = "127.0.3.31";

TEST_F(Output, ARecordingOfAStreamThatCannotBePlayedStopsSaysWhyAndLeavesNoFile)
{
    // Nothing listens on the TV port the settings name.
    ASSERT_RECEIVER(startBox(kReceiver, {QStringLiteral("--tv-port"), QStringLiteral("31340")}));
    open("[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n");
    play(QStringLiteral("Demo TV 1"));
    auto* start = find<QAction>("strstart");
    ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, 20000));
    start->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.messages.isEmpty(); }, 20000));
    EXPECT_TRUE(dialogs.messages.front().endsWith(QLatin1String("the output was stopped.")))
        << dialogs.messages.front().toStdString();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(find<QAction>("strstop")->isEnabled());
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return !QFile::exists(home.file(QStringLiteral("zotmpout.out"))); }, 5000));
    EXPECT_EQ(finalFile(), QString());
}

} // namespace
