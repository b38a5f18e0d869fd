#pragma once

#include "core/box/BoxTransport.h"
#include "core/box/ReceiverAddress.h"
#include "core/box/ServiceProbe.h"

#include <QList>
#include <QObject>
#include <QTimer>

// Checks, line by line, that the receiver can be reached the ways Orvane uses it: a ping, its web
// interface, the login, the TV stream port and the FTP login. Each line runs off the window's
// thread with a time limit of its own, and says in plain words what it found and, when it
// failed, what to do. A line that fails does not stop the lines after it; cancel() drops what is
// still out, and nothing more is reported.
class ConnectionCheck final : public QObject
{
    Q_OBJECT
public:
    enum class Line
    {
        Ping,
        WebInterface,
        Login,
        TvStreamPort,
        FtpLogin,
    };
    struct Result
    {
        bool passed = false;
        QString text; // what was found
        QString hint; // what to do about it; empty when the line passed
    };

    static constexpr int LineLimitMs = 6000;
    static constexpr quint16 FtpPort = 21;

    ConnectionCheck(BoxTransport& transport, ServiceProbe& probe, QObject* parent = nullptr);
    ~ConnectionCheck() override;
    Q_DISABLE_COPY_MOVE(ConnectionCheck)

    // The lines of a check, in their order. This is where the receiver's family decides: an
    // Enigma1 receiver is read over FTP and streams TV on its own port.
    static QList<Line> lines();
    static QString title(Line line);

    void start(const ReceiverAddress& address);
    void cancel();
    bool running() const { return m_index >= 0; }
    void setLineLimit(int ms) { m_limit.setInterval(ms); }

Q_SIGNALS:
    void lineStarted(int index);
    void lineFinished(int index, const ConnectionCheck::Result& result);
    void finished(bool allPassed);

private:
    void runLine();
    void lineDone(const Result& result);
    void dropOutstanding();
    void ping();
    void askWebInterface(bool withLogin);
    void tryTvPort();
    void tryFtp();
    void outOfTime();

    BoxTransport& m_transport;
    ServiceProbe& m_probe;
    ReceiverAddress m_address;
    QList<Line> m_lines;
    int m_index = -1; // the line running; -1 when none
    bool m_allPassed = true;
    BoxTransport::Ticket m_request = 0; // the transport's, while one is out
    ServiceProbe::Ticket m_trial = 0;   // the probe's, while one is out
    QTimer m_limit;
};
