// Enigma2 receivers end to end: the simulated receiver (OpenWebif and the Dreambox web interface),
// the window, the real worker and the real player.
#include "../support/FfProbe.h"
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"
#include "../support/SliderDrag.h"
#include "core/playback/PlaybackSession.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

const QString kPerviy = QStringLiteral("1:0:19:2846:3FB:1:C00000:0:0:0:");
const QString kDasErste = QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:");

class Enigma2Window : public LiveWindow
{
protected:
    // orvane.ini for the receiver: its family found out, recordings downloaded too.
    QByteArray ini(const QByteArray& extra = {}) const
    {
        return box->ini("dreambox", "auto") + "[Misc]\r\ns_cone=0\r\n[Media]\r\ns_showrecordings=1\r\n" +
               extra;
    }
    // A channel list of the services given, written as the download writes it.
    void writeChannels(const QList<std::pair<QString, QString>>& services)
    {
        QByteArray file = "%%%Favourites (TV)\r\n";
        for (const auto& [reference, name] : services)
            file += (reference + u';' + name + QStringLiteral(";unknown;192;;;;;;\r\n")).toLatin1();
        home.write(QStringLiteral("channels.txt"), file);
    }
    // The channel list download of the window's dialog, as the user runs it: OK, then Close once
    // it has finished.
    void downloadChannels()
    {
        bool finished = false;
        QTimer::singleShot(0, [&finished] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* close = dialog->findChild<QPushButton*>(QStringLiteral("Command2"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            finished = QTest::qWaitFor([close] { return close->isEnabled(); }, 30000);
            QTest::mouseClick(close, Qt::LeftButton);
        });
        find<QAction>("updatechannels")->trigger();
        ASSERT_TRUE(finished);
    }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    bool waitUntilPlaying(int ms = 20000)
    {
        return QTest::qWaitFor([this] { return player->isPlaying(); }, ms);
    }
};

TEST_F(Enigma2Window, DownloadsThenPlaysACyrillicChannelWithItsGuideAndSoundtrack)
{
    ASSERT_RECEIVER(startEnigma2(loopback("Enigma2.Download")));
    openWindow(ini());
    downloadChannels();
    // Names in Cyrillic, Greek and Japanese: the list is UTF-8 with its mark.
    const QByteArray channels = home.read(QStringLiteral("channels.txt"));
    EXPECT_TRUE(channels.startsWith("\xEF\xBB\xBF%%%"));
    EXPECT_TRUE(channels.contains("%%%Recordings\r\n"));
    const QString name = QStringLiteral("Первый канал");
    EXPECT_TRUE(channels.contains(kPerviy.toLatin1() + ';' + name.toUtf8() + ';'));
    play(name);
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_EQ(requests().split('\n').first(), QByteArray("GET /web/deviceinfo")); // asked once, first
    EXPECT_EQ(requests().count("/web/deviceinfo"), 1);
    EXPECT_TRUE(requests().contains(
        "POST /web/powerstate newstate=4\nPOST /web/zap sRef=" + kPerviy.toLatin1() + "\n"));
    EXPECT_TRUE(requests().contains("8001 GET /" + kPerviy.toLatin1() + "\n"));
    // The preferred language (s_lang1, "eng" by default) over the stream's first soundtrack.
    EXPECT_TRUE(QTest::qWaitFor([this] { return player->audioTrack() == 5303; }, 10000))
        << player->audioTrack();
    EXPECT_TRUE(QTest::qWaitFor([this] { return label("sbx4") == QLatin1String("APID:14B7"); }, 5000))
        << label("sbx4").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([this] { return label("sbx2") == QLatin1String("PMT:13EA"); }, 5000))
        << label("sbx2").toStdString(); // what the receiver reports of the service
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->windowTitle() == name + QStringLiteral(" (Новости) - Orvane"); }, 10000))
        << window->windowTitle().toStdString();
    EXPECT_TRUE(
        find<QPlainTextEdit>("oepgdesc")->toPlainText().contains(QStringLiteral("Главные события дня")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return find("Picture2")->isHidden(); }, 5000));
}

TEST_F(Enigma2Window, RecordingsAndMusicOfTheDiskPlayOverTheWebInterfaceAndSeek)
{
    ASSERT_RECEIVER(startEnigma2(loopback("Enigma2.Disk")));
    writeChannels({{kDasErste, QStringLiteral("Das Erste HD")}});
    openWindow(ini("[General]\r\ns_boxroot=/media/hdd\r\n"));
    auto* tree = find<QTreeView>("TreeView2");
    const auto listed = [tree](const QString& text) {
        return QTest::qWaitFor([&] { return findNode(tree, text).isValid(); }, 10000);
    };
    play(QStringLiteral("Dreambox"));
    ASSERT_TRUE(listed(QStringLiteral("movie")));
    EXPECT_TRUE(requests().contains("GET /file?dir=/media/hdd\n"));
    play(QStringLiteral("movie"));
    const QString recording = QStringLiteral("20240614 2015 - Das Erste HD - Tagesschau.ts");
    ASSERT_TRUE(listed(recording));
    EXPECT_TRUE(listed(QStringLiteral("20240615 2100 - Первый канал - Новости.ts")));

    play(recording);
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying() && player->position() > 0.0f; }, 20000));
    EXPECT_FALSE(requests().contains("/web/zap")); // a file plays without the receiver
    EXPECT_TRUE(requests().contains(
        "GET /file?file=/media/hdd/movie/20240614%202015%20-%20Das%20Erste%20HD%20-%20Tagesschau.ts\n"));
    auto* slider = find<QSlider>("Slider1");
    ASSERT_TRUE(slider->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([slider] { return slider->value() > 0; }, 10000));
    dragTo(slider, 0.7);
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->position() > 0.55f; }, 5000)) << player->position();
    EXPECT_LT(player->position(), 0.9f);

    play(QStringLiteral("music"));
    ASSERT_TRUE(listed(QStringLiteral("Morning Song.mp3")));
    play(QStringLiteral("Morning Song.mp3"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return label("Label9") == QLatin1String("Playing Audio Stream") && player->isPlaying(); },
        20000));
}

TEST_F(Enigma2Window, StreamAuthenticationGoesWithTheFirstRequestAndThePasswordIsNeverShown)
{
    home.write(QStringLiteral("scenario/box.json"), R"({"base": "enigma2", "stream_auth": true})");
    ASSERT_RECEIVER(startEnigma2(loopback("Enigma2.StreamLogin"), home.file(QStringLiteral("scenario"))));
    writeChannels({{kDasErste, QStringLiteral("Das Erste HD")}});
    openWindow(ini());
    play(QStringLiteral("Das Erste HD"));
    ASSERT_TRUE(waitUntilPlaying());
    EXPECT_EQ(requests().count("8001 GET"), 1); // the login went with the request, nothing was refused

    ASSERT_TRUE(QTest::qWaitFor([this] { return label("sbx2") == QLatin1String("PMT:13EC"); }, 5000));
    QString address, videoPid, pmtPid;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            address = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text11"))->toPlainText();
            videoPid = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
            pmtPid = dialog->findChild<QLineEdit*>(QStringLiteral("Text3"))->text();
            dialog->reject();
        }
    });
    find<QAction>("streamdata")->trigger();
    EXPECT_EQ(
        address,
        QStringLiteral("http://root:****@%1:8001/").arg(QLatin1String(loopback("Enigma2.StreamLogin"))) +
            kDasErste);
    EXPECT_EQ(videoPid, QStringLiteral("13ed")); // the receiver's own report of the service
    EXPECT_EQ(pmtPid, QStringLiteral("13ec"));
}

TEST_F(Enigma2Window, AStreamOfNothingSaysSoOnTheCover)
{
    ASSERT_RECEIVER(startEnigma2(loopback("Enigma2.EmptyStream")));
    const QString zdf = QStringLiteral("1:0:19:2B66:3F3:1:C00000:0:0:0:"); // not on the transponder it has
    writeChannels({{zdf, QStringLiteral("ZDF HD")}});
    openWindow(ini());
    play(QStringLiteral("ZDF HD"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return label("Label9") == PlaybackSession::noTunerFree() && find("Picture2")->isVisible(); },
        20000))
        << label("Label9").toStdString();
    EXPECT_TRUE(requests().contains("8001 GET /" + zdf.toLatin1() + "\n"));
    QTest::qWait(500); // the cone delay is over, the cover stays
    EXPECT_TRUE(find("Picture2")->isVisible());
}

TEST_F(Enigma2Window, TheDreamboxInterfaceGetsASessionIdAndChangesTheReceiverByPost)
{
    ASSERT_RECEIVER(startEnigma2(loopback("Enigma2.Dreambox"), BoxSim::scenario("enigma2-dreambox")));
    home.write(QStringLiteral("orvane.ini"), ini());
    ChildProcess update(QStringLiteral(ORVANE_PATH),
                        {QStringLiteral("--home"), home.path(), QStringLiteral("--update-channels")});
    ASSERT_TRUE(update.waitForFinished(60000));
    ASSERT_EQ(update.exitCode(), 0) << update.err().constData();
    const QByteArray listing = requests();
    EXPECT_TRUE(listing.startsWith("GET /web/deviceinfo\nGET /web/session\nGET /web/getservices?sRef="));
    EXPECT_TRUE(listing.contains("&sessionid=")) << listing.constData();

    openWindow(ini());
    play(QStringLiteral("Das Erste HD"));
    ASSERT_TRUE(waitUntilPlaying());
    const QList<QByteArray> asked = requests().split('\n');
    const auto zap = std::find_if(asked.cbegin(), asked.cend(),
                                  [](const QByteArray& line) { return line.contains("/web/zap"); });
    ASSERT_NE(zap, asked.cend());
    EXPECT_TRUE(zap->startsWith("POST /web/zap sRef=" + kDasErste.toLatin1() + "&sessionid="))
        << zap->constData();
    EXPECT_EQ(requests().count("GET /web/session"), 2); // once for each program run
}

using Enigma2Output = Enigma2Window;

TEST_F(Enigma2Output, EveryPresetWorksOnAnEnigma2Stream)
{
    ASSERT_RECEIVER(startEnigma2(loopback("Enigma2.Outputs")));
    const QString channel = QStringLiteral("Perviy kanal");
    writeChannels({{kPerviy, channel}});
    openWindow(ini("[Output]\r\ns_vpath=" + home.path().toUtf8() +
                   "\r\ns_pstring(3)=:sout=#duplicate{dst=display,dst=std{access=http,mux=raw,url=" +
                   QByteArray(loopback("Enigma2.Outputs")) +
                   ":8124}}"
                   "\r\n"));
    play(channel);
    ASSERT_TRUE(waitUntilPlaying());

    // The TS file keeps the service's own PIDs, as the receiver reports them, and the soundtrack
    // chosen by language alone.
    Probe probe = ffprobe(record(0, channel));
    EXPECT_EQ(probe.format, QStringLiteral("mpegts"));
    EXPECT_EQ(probe.streams,
              (QStringList{QStringLiteral("video mpeg2video 0x14b5"), QStringLiteral("audio mp2 0x14b7")}));
    probe = ffprobe(record(1, channel));
    EXPECT_EQ(probe.format, QStringLiteral("mp3"));
    EXPECT_EQ(probe.streams.size(), 1);
    probe = ffprobe(record(2, channel));
    EXPECT_EQ(probe.format, QStringLiteral("mpeg"));
    probe = ffprobe(record(4, channel));
    EXPECT_EQ(probe.format, QStringLiteral("mpegts"));
    EXPECT_EQ(probe.streams,
              (QStringList{QStringLiteral("video mpeg2video 0x14b5"), QStringLiteral("audio mp2 0x14b6"),
                           QStringLiteral("audio mp2 0x14b7")})); // as received

    find<QAction>("upreset(3)")->trigger();
    find<QAction>("strstart")->trigger();
    QTest::qWait(3000);
    EXPECT_EQ(
        ffprobe(QStringLiteral("http://%1:8124").arg(QLatin1String(loopback("Enigma2.Outputs")))).format,
        QStringLiteral("mpegts")); // another player
    EXPECT_TRUE(player->isPlaying());
}

// Auto on an Enigma1 receiver: exactly the requests it gets when set to Enigma1, and the one
// detection request before them.
TEST(FamilyDetection, AnEnigma1ReceiverSeesOneRequestMore)
{
    const auto run = [](const char* address, const QByteArray& family) {
        TempHome home;
        BoxSim box(QLatin1String(address), BoxSim::scenario("demo"),
                   {QStringLiteral("--ftp-port"), QStringLiteral("0"), QStringLiteral("--log"),
                    home.file(QStringLiteral("requests.log"))});
        if (!box.ready())
            return QByteArray();
        home.write(QStringLiteral("orvane.ini"),
                   box.ini("dreambox", family) + "[Media]\r\ns_showrecordings=1\r\n");
        ChildProcess update(QStringLiteral(ORVANE_PATH),
                            {QStringLiteral("--home"), home.path(), QStringLiteral("--update-channels"),
                             QStringLiteral("--everything")});
        EXPECT_TRUE(update.waitForFinished(60000));
        EXPECT_EQ(update.exitCode(), 0);
        return home.read(QStringLiteral("requests.log"));
    };
    const QByteArray enigma1 = run(loopback("Enigma2.Enigma1Log"), "enigma1");
    ASSERT_RECEIVER(!enigma1.isEmpty());
    EXPECT_TRUE(enigma1.startsWith("GET /cgi-bin/getServices?ref="));
    EXPECT_EQ(run(loopback("Enigma2.Enigma1LogDetected"), "auto"), "GET /web/deviceinfo\n" + enigma1);
}

} // namespace
