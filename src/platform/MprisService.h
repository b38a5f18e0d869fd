#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

class MprisPlayer;

// The root interface of a media player on the bus (org.mpris.MediaPlayer2).
class MprisRootAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ yes)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    MprisRootAdaptor(QObject* object, MprisPlayer& player);

    static bool yes() { return true; }
    static bool no() { return false; }
    static QString identity() { return QStringLiteral("Orvane"); }
    static QString desktopEntry() { return QStringLiteral("orvane"); }
    static QStringList none() { return {}; }

public Q_SLOTS: // NOLINT: the bus's method names
    void Raise();
    void Quit();

private:
    MprisPlayer& m_player;
};

// The player interface (org.mpris.MediaPlayer2.Player): what MprisPlayer says, in the bus's types.
class MprisPlayerAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canPlay)
    Q_PROPERTY(bool CanGoPrevious READ canPlay)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPlay)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    MprisPlayerAdaptor(QObject* object, MprisPlayer& player);

    QString playbackStatus() const;
    static double one() { return 1.0; }
    QVariantMap metadata() const;
    qlonglong position() const;
    bool canPlay() const;
    bool canSeek() const;
    static bool canControl() { return true; }

public Q_SLOTS: // NOLINT: the bus's method names
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    void OpenUri(const QString& uri);

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    MprisPlayer& m_player;
};

// Orvane as a media player on the session bus (org.mpris.MediaPlayer2.orvane, or with
// ".instance<pid>" when another Orvane holds that name), so that the desktop's media keys, its
// panel's player and its lock screen control it. Each change of a property is announced with
// PropertiesChanged. Without a session bus nothing is registered and the program runs as before.
class MprisService final : public QObject
{
    Q_OBJECT
public:
    MprisService(MprisPlayer& player, QDBusConnection bus, QObject* parent = nullptr);
    ~MprisService() override;
    Q_DISABLE_COPY_MOVE(MprisService)

    bool registered() const { return !m_name.isEmpty(); }
    const QString& serviceName() const { return m_name; }

private:
    void announce(const QStringList& names);

    QDBusConnection m_bus;
    QObject m_object; // what the bus sees at /org/mpris/MediaPlayer2
    MprisPlayerAdaptor* m_playerInterface;
    QString m_name;
};
