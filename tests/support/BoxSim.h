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
    QString login(const QString& password = QStringLiteral("dreambox")) const
    {
        return QStringLiteral("http://root:%1@%2:80/").arg(password, m_address);
    }
    // orvane.ini text pointing at this receiver.
    QByteArray ini() const
    {
        return "[Connection]\r\ns_ip=" + m_address.toLatin1() + "\r\ns_user=root\r\ns_pass=dreambox\r\n";
    }

    static QString scenario(const char* name)
    {
        return QStringLiteral(BOXSIM_SCENARIOS "/") + QLatin1String(name);
    }

private:
    QString m_address;
    QProcess m_process;
    bool m_ready = false;
};
