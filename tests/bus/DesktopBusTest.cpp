// The desktop's side on a private session bus (run under dbus-run-session): the media player
// interface driven as a panel's player does, and a stand-in screensaver that sees what is asked of it.
#include "../support/WindowTest.h"
#include "gui/main/NowPlayingFeed.h"
#include "platform/MprisService.h"
#include "platform/ScreenSaverInhibitor.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

// The names a panel addresses. SetUp checks that the service registered exactly kService, so every
// test stops there if that name changes.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.orvane");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// org.freedesktop.ScreenSaver as a desktop offers it, keeping a log of the calls.
class StandInScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // One text line per call, in the order the calls arrived. The screensaver test compares
    // entries by position, so an extra or missing call shifts every later one.
    QStringList calls;

public Q_SLOTS: // NOLINT: the bus's method names
    // Each Inhibit hands out the cookie after m_cookie, so from 40 the first call answers 41, the
    // second 42 and the third 43. The log records that cookie so each UnInhibit can be matched to
    // its Inhibit.
    uint Inhibit(const QString& application, const QString& reason)
    {
        calls << QStringLiteral("Inhibit %1: %2 -> %3").arg(application, reason).arg(++m_cookie);
        return m_cookie;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }

private:
    uint m_cookie = 40;
};

// What a panel hears of PropertiesChanged.
class Announcements : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> heard;

public Q_SLOTS:
    // The signature has to match the SLOT string that SetUp connects with. Only the changed map is
    // kept; the interface name and the invalidated list are dropped.
    void propertiesChanged(const QString&, const QVariantMap& changed, const QStringList&)
    {
        heard << changed;
    }
};

// Opens the window over a written channel list and exports the media player interface and the
// screensaver inhibitor on the session bus. It also listens as a panel would, on a second
// connection.
class DesktopBus : public WindowTest
{
protected:
    // A second connection to the bus, as another program (the panel) has one.
    QDBusConnection client =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("panel"));
    std::unique_ptr<MprisService> mpris;
    std::unique_ptr<ScreenSaverInhibitor> screenSaver;
    Announcements announced;

    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "needs a session bus (the test runs under dbus-run-session)";
        WindowTest::SetUp();
        writeSettings();
        home.write(QStringLiteral("channels.txt"), kChannels);
        open();
        // Both objects wrap parts of the window's NowPlaying, so they can only be made after
        // open().
        mpris = std::make_unique<MprisService>(window->nowPlaying().mpris(), QDBusConnection::sessionBus());
        screenSaver = std::make_unique<ScreenSaverInhibitor>(window->nowPlaying().screenSaver(),
                                                             QDBusConnection::sessionBus());
        ASSERT_EQ(mpris->serviceName(), kService);
        client.connect(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                       QStringLiteral("PropertiesChanged"), &announced,
                       SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }
    void TearDown() override
    {
        // The services go first, then the panel's connection is dropped by name. A named
        // connection left open would be handed back by the next test's connectToBus with the same
        // name.
        screenSaver.reset();
        mpris.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("panel"));
    }

    // A call through the bus; the window keeps running while it is out.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
        message.setArguments(arguments);
        // The call is sent asynchronously so the event loop keeps turning while it is out. The
        // service answers on this same thread, so its reply needs that loop.
        QDBusPendingCallWatcher watcher(client.asyncCall(message));
        EXPECT_TRUE(settleUntil([&watcher] { return watcher.isFinished(); })) << method.toStdString();
        // The short extra settle lets a PropertiesChanged sent by the same command reach announced
        // before the test reads it.
        settle(20);
        return watcher.reply();
    }
    void command(const char* method) { call(kPlayer, QLatin1String(method)); }
    QVariant property(const char* name)
    {
        const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {kPlayer, QLatin1String(name)});
        // Get answers with one variant wrapped in a QDBusVariant. An error reply has no arguments,
        // so value(0) gives an invalid QVariant rather than failing here.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    // Metadata arrives as an unconverted QDBusArgument holding a dictionary of variants;
    // qdbus_cast turns it into the map.
    QVariantMap metadata() { return qdbus_cast<QVariantMap>(property("Metadata").value<QDBusArgument>()); }
    QString lastAnnounced(const char* name) const
    {
        for (auto it = announced.heard.crbegin(); it != announced.heard.crend(); ++it)
            if (it->contains(QLatin1String(name)))
                return it->value(QLatin1String(name)).toString();
        return {};
    }
};

// A live channel is checked both by asking the properties and by what was announced: play,
// PlayPause twice, Next, then Stop and Play.
TEST_F(DesktopBus, APanelPlaysPausesStepsAndStopsAndReadsWhatPlays)
{
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_EQ(property("PlaybackStatus").toString(), QStringLiteral("Playing"));
    EXPECT_EQ(lastAnnounced("PlaybackStatus"), QStringLiteral("Playing"));
    QVariantMap playing = metadata();
    EXPECT_EQ(playing.value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Demo TV 1")});
    EXPECT_EQ(playing.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Evening News"));
    EXPECT_TRUE(playing.contains(QStringLiteral("mpris:trackid")));
    EXPECT_FALSE(property("CanSeek").toBool());

    command("PlayPause");
    EXPECT_EQ(property("PlaybackStatus").toString(), QStringLiteral("Paused"));
    EXPECT_EQ(lastAnnounced("PlaybackStatus"), QStringLiteral("Paused"));
    EXPECT_TRUE(player.calls.contains(QStringLiteral("pause")));
    command("PlayPause");
    EXPECT_EQ(property("PlaybackStatus").toString(), QStringLiteral("Playing"));

    command("Next"); // Channel Down
    EXPECT_EQ(metadata().value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Demo TV 2")});
    EXPECT_TRUE(transport.sent.join(u' ').contains(QLatin1String("zapTo?path=1:0:1:84:")));

    command("Stop");
    EXPECT_EQ(property("PlaybackStatus").toString(), QStringLiteral("Stopped"));
    EXPECT_EQ(lastAnnounced("PlaybackStatus"), QStringLiteral("Stopped"));
    // Stop unloads the item rather than pausing it, so Play has to start the channel again.
    EXPECT_FALSE(player.loaded);
    command("Play"); // starts the channel again
    EXPECT_EQ(property("PlaybackStatus").toString(), QStringLiteral("Playing"));
    EXPECT_TRUE(player.loaded);
}

// MPRIS counts in microseconds, so 120000 ms is 120000000 µs. Position 0.25 of two minutes is 30
// s, or 30000000 µs. SetPosition to 60000000 µs is 60 of 120 seconds, so the player is asked to
// seek to 0.5.
TEST_F(DesktopBus, AFileOfTheReceiversDiskHasALengthAPositionAndCanBeSought)
{
    player.length = 120000; // two minutes
    activate(QStringLiteral("News"));
    settle();
    player.at = 0.25F;
    // A 1 ms interval makes Timer5 fire within the following settle(20), so the changed position
    // can show through Position.
    window->findChild<QTimer*>(QStringLiteral("Timer5"))->setInterval(1);
    settle(20);
    EXPECT_TRUE(property("CanSeek").toBool());
    EXPECT_EQ(metadata().value(QStringLiteral("mpris:length")).toLongLong(), 120000000);
    EXPECT_EQ(property("Position").toLongLong(), 30000000);
    // MPRIS ignores a SetPosition whose track id is not the current one, so the test passes the id
    // that Metadata gave.
    const QString track = metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    call(kPlayer, QStringLiteral("SetPosition"),
         {QVariant::fromValue(QDBusObjectPath(track)), QVariant::fromValue(qlonglong(60000000))});
    EXPECT_TRUE(player.calls.contains(QStringLiteral("seek 0.5")));
}

// Demo TV 1 inhibits with cookie 41 and Pause releases it. Play inhibits with 42 and Stop releases
// that. The radio plays sound only and asks for nothing, so the log stays at four. Demo TV 2
// inhibits with 43, and destroying the inhibitor releases 43.
TEST_F(DesktopBus, TheScreensaverIsHeldOffWhileAPicturePlaysAndLetGoOnPauseAndStop)
{
    QDBusConnection desktop =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
    StandInScreenSaver saver;
    ASSERT_TRUE(desktop.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(desktop.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_EQ(saver.calls, QStringList{QStringLiteral("Inhibit Orvane: Watching Demo TV 1 -> 41")});
    command("Pause");
    EXPECT_EQ(saver.calls.value(1), QStringLiteral("UnInhibit 41"));
    command("Play");
    command("Stop");
    EXPECT_EQ(saver.calls.mid(2), QStringList({QStringLiteral("Inhibit Orvane: Watching Demo TV 1 -> 42"),
                                               QStringLiteral("UnInhibit 42")}));
    activate(QStringLiteral("Demo Radio")); // sound only
    settle();
    EXPECT_EQ(saver.calls.size(), 4);

    activate(QStringLiteral("Demo TV 2"));
    settle();
    ASSERT_EQ(saver.calls.size(), 5);
    screenSaver.reset(); // the program ends
    // The release sent on destruction only arrives through the bus, so the test waits up to three
    // seconds for the sixth entry.
    EXPECT_TRUE(QTest::qWaitFor([&saver] { return saver.calls.size() == 6; }, 3000));
    EXPECT_EQ(saver.calls.value(5), QStringLiteral("UnInhibit 43"));
    desktop.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
}

TEST(DesktopWithoutBus, NothingIsRegisteredAndNothingBreaks)
{
    MprisPlayer player;
    ScreenSaverGuard guard;
    // This connection's name was never connected, so neither object can register, yet updates
    // still change the local state.
    const QDBusConnection none(QStringLiteral("no bus"));
    const MprisService service(player, none);
    const ScreenSaverInhibitor inhibitor(guard, none);
    EXPECT_FALSE(service.registered());
    guard.update({1, NowPlaying::Status::Playing, QStringLiteral("Demo TV 1"), {}, false, true, 0, 0});
    player.update({1, NowPlaying::Status::Playing, QStringLiteral("Demo TV 1"), {}, false, true, 0, 0});
    EXPECT_EQ(player.playbackStatus(), QStringLiteral("Playing"));
}

} // namespace

#include "DesktopBusTest.moc"
