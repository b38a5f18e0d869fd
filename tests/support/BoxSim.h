#pragma once

#include "ChildProcess.h"
#include "Requirements.h"

#include <QStringList>
#include <memory>

// A simulated receiver for one test, on its own loopback address with the standard ports.
class BoxSim
{
public:
    // Where it cannot run here (missingReceiver), it is not started; the test skips.
    BoxSim(const QString& address, const QString& scenario, const QStringList& extraArguments = {})
        : m_address(address)
    {
        if (!missingReceiver().empty())
            return;
        m_process = std::make_unique<ChildProcess>(
            QStringLiteral(BOXSIM_PATH),
            QStringList{QStringLiteral("--address"), address, QStringLiteral("--scenario"), scenario} +
                extraArguments,
            ChildProcess::Out);
        m_ready = m_process->waitForOutput("ready", 10000);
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
    // orvane.ini text pointing at this receiver, of the family named (s_boxtype).
    QByteArray ini(const QByteArray& password = "dreambox", const QByteArray& family = "enigma1") const
    {
        return "[Connection]\r\ns_ip=" + m_address.toLatin1() + "\r\ns_user=root\r\ns_pass=" + password +
               "\r\ns_boxtype=" + family + "\r\n";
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
    std::unique_ptr<ChildProcess> m_process;
    bool m_ready = false;
};
