#pragma once

#include <QProcess>
#include <QStringList>

// A simulated receiver for one test, on its own loopback address with the standard ports.
class BoxSim
{
public:
    BoxSim(const QString& address, const QString& scenario, const QStringList& extraArguments = {})
        : m_address(address)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(BOXSIM_PATH), QStringList{QStringLiteral("--address"), address,
                                                                 QStringLiteral("--scenario"), scenario} +
                                                         extraArguments);
        while (m_process.waitForReadyRead(10000))
            if (m_process.readAllStandardOutput().contains("ready")) {
                m_ready = true;
                break;
            }
    }
    ~BoxSim()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    BoxSim(const BoxSim&) = delete;
    BoxSim& operator=(const BoxSim&) = delete;

    bool ready() const { return m_ready; }
    const QString& address() const { return m_address; }
    // The base address of its web interface with the scenario's account.
    QByteArray login(const QByteArray& password = "dreambox") const
    {
        return "http://root:" + password + '@' + m_address.toLatin1() + ":80/";
    }
    // orvane.ini text pointing at this receiver.
    QByteArray ini(const QByteArray& password = "dreambox") const
    {
        return "[Connection]\r\ns_ip=" + m_address.toLatin1() + "\r\ns_user=root\r\ns_pass=" + password +
               "\r\n";
    }

    static QString scenario(const char* name)
    {
        return QStringLiteral(BOXSIM_SCENARIOS "/") + QLatin1String(name);
    }
    // The receiver's streams and disk, made by ffmpeg before the tests that need them.
    static QStringList media()
    {
        return {QStringLiteral("--streams"), QStringLiteral(TEST_STREAMS), QStringLiteral("--disk"),
                QStringLiteral(TEST_DISK)};
    }

private:
    QString m_address;
    QProcess m_process;
    bool m_ready = false;
};
