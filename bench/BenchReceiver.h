#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// A simulated receiver for a benchmark, with the demo's channels (or a generated list of many
// services), or an Enigma2 receiver, and a settings folder of its own pointing at it.
class BenchReceiver
{
public:
    BenchReceiver(const QString& address, const QStringList& extra, bool mapAtFirstPoll = false,
                  int services = 0)
    {
        const QString scenario = m_work.filePath(QStringLiteral("scenario"));
        if (services > 0) {
            QProcess::execute(QStringLiteral(BOXSIM_DIR "/make-scenario"),
                              {QStringLiteral("--services"), QString::number(services), scenario});
        } else {
            QFile demo(QStringLiteral(SCENARIO "/box.json"));
            demo.open(QIODevice::ReadOnly);
            QJsonObject box = QJsonDocument::fromJson(demo.readAll()).object();
            if (mapAtFirstPoll)
                box[QStringLiteral("pmt_errors")] = 0;
            QDir().mkpath(scenario);
            write(scenario + QStringLiteral("/box.json"), QJsonDocument(box).toJson());
        }
        QFile list(QStringLiteral(CHANNELS));
        list.open(QIODevice::ReadOnly);
        start(address, scenario, extra, "s_boxtype=enigma1\r\n", list.readAll());
    }
    // A simulated Enigma2 receiver (OpenWebif) whose channel list holds these channels; the
    // program finds out which receiver it is.
    BenchReceiver(const QString& address, const QByteArray& channels)
    {
        start(address, QStringLiteral(BOXSIM_DIR "/scenarios/enigma2"), {}, "s_boxtype=auto\r\n", channels);
    }
    ~BenchReceiver()
    {
        m_sim.kill();
        m_sim.waitForFinished();
    }
    bool ready() const { return m_ready; }
    QString home() const { return m_work.path(); }
    // The window plays this channel (its key in channels.txt) as soon as it opens.
    void startOn(const QByteArray& channelKey) const
    {
        writeSettings("[General]\r\ns_lastplayed=" + channelKey + "\r\n");
    }
    // The web requests the receiver got, one "METHOD path" a line.
    QByteArray requests() const
    {
        QFile file(log());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString log() const { return m_work.filePath(QStringLiteral("requests.log")); }
    void start(const QString& address, const QString& scenario, const QStringList& extra,
               const QByteArray& connection, const QByteArray& channels)
    {
        const QString streams = m_work.filePath(QStringLiteral("streams"));
        QProcess::execute(QStringLiteral(BOXSIM_DIR "/make-streams"), {streams});
        m_sim.start(QStringLiteral(BOXSIM_DIR "/orvane-boxsim"),
                    QStringList{QStringLiteral("--address"), address, QStringLiteral("--scenario"), scenario,
                                QStringLiteral("--streams"), streams, QStringLiteral("--ftp-port"),
                                QStringLiteral("0"), QStringLiteral("--log"), log()} +
                        extra);
        m_ready = m_sim.waitForReadyRead(10000);
        m_address = address.toLatin1();
        m_connection = connection;
        writeSettings("[General]\r\ns_startplay=0\r\n");
        write(home() + QStringLiteral("/channels.txt"), channels);
    }
    void writeSettings(const QByteArray& general) const
    {
        write(home() + QStringLiteral("/orvane.ini"), "[Connection]\r\ns_ip=" + m_address +
                                                          "\r\ns_pass=dreambox\r\n" + m_connection +
                                                          "[Misc]\r\ns_cone=0\r\n" + general);
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir m_work;
    QByteArray m_address;
    QByteArray m_connection; // the receiver's family, as the settings name it
    QProcess m_sim;
    bool m_ready = false;
};
