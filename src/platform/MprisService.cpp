/*
 * Publishes MprisPlayer on the bus. Two adaptors expose its properties and forward the bus's
 * method calls to it. MprisService registers the object, claims a bus name and turns the player's
 * propertiesChanged into the bus's PropertiesChanged signal. Both adaptors are made on m_object,
 * so they live and die with the service.
 */
#include "platform/MprisService.h"

#include "core/desktop/MprisPlayer.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.orvane");
} // namespace

MprisRootAdaptor::MprisRootAdaptor(QObject* object, MprisPlayer& player)
    : QDBusAbstractAdaptor(object), m_player(player)
{}

void MprisRootAdaptor::Raise()
{
    m_player.raise();
}

void MprisRootAdaptor::Quit()
{
    m_player.quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* object, MprisPlayer& player)
    : QDBusAbstractAdaptor(object), m_player(player)
{
    // The player's seeked is relayed as the adaptor's Seeked, which the bus sees as this
    // interface's signal.
    connect(&player, &MprisPlayer::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_player.playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    QVariantMap map = m_player.metadata();
    // The track id goes into Metadata as an object path rather than a plain string.
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(m_player.trackId())));
    return map;
}

qlonglong MprisPlayerAdaptor::position() const
{
    return m_player.position();
}

bool MprisPlayerAdaptor::canPlay() const
{
    return m_player.canPlay();
}

bool MprisPlayerAdaptor::canSeek() const
{
    return m_player.canSeek();
}

void MprisPlayerAdaptor::Next()
{
    m_player.next();
}

void MprisPlayerAdaptor::Previous()
{
    m_player.previous();
}

void MprisPlayerAdaptor::Pause()
{
    m_player.pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    m_player.playPause();
}

void MprisPlayerAdaptor::Stop()
{
    m_player.stop();
}

void MprisPlayerAdaptor::Play()
{
    m_player.play();
}

void MprisPlayerAdaptor::Seek(qlonglong offset)
{
    m_player.seek(offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position)
{
    // Only the path string goes on, for the player to compare with its own track id.
    m_player.setPosition(trackId.path(), position);
}

void MprisPlayerAdaptor::OpenUri(const QString&)
{
    // Orvane plays the receiver's channels and files only: no address from outside is opened.
}

MprisService::MprisService(MprisPlayer& player, QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_playerInterface(new MprisPlayerAdaptor(&m_object, player))
{
    new MprisRootAdaptor(&m_object, player);
    if (!m_bus.isConnected() || !m_bus.registerObject(kPath, &m_object))
        return;
    // The shared name is tried first. If another process holds it, a name with this process's pid
    // appended is tried instead, such as kName + ".instance4242".
    for (const QString& name :
         {kName, kName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid())}) {
        if (m_bus.registerService(name)) {
            m_name = name;
            break;
        }
    }
    // Neither name could be had, so the object is withdrawn and m_name stays empty. registered()
    // is then false and no change is ever announced.
    if (m_name.isEmpty()) {
        m_bus.unregisterObject(kPath);
        return;
    }
    connect(&player, &MprisPlayer::propertiesChanged, this, &MprisService::announce);
}

MprisService::~MprisService()
{
    // Nothing to undo when the constructor gave up.
    if (!registered())
        return;
    m_bus.unregisterService(m_name);
    m_bus.unregisterObject(kPath);
}

void MprisService::announce(const QStringList& names)
{
    QVariantMap changed;
    for (const QString& name : names)
        changed.insert(name, m_playerInterface->property(name.toLatin1().constData()));
    QDBusMessage signal = QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The arguments are the changed interface, the new values and an empty list of invalidated
    // properties.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    m_bus.send(signal);
}
