/*
 * Runs the check's lines one after another. start() resets the state and runs the first line. Each
 * line sends one transport request or one probe trial and keeps its ticket in m_request or
 * m_trial. The line's handler, or the single-shot timer, then ends it through lineDone(), which
 * reports the result and runs the next line. The free functions below turn each raw answer into a
 * Result, with text for the user and, on failure, a hint. At most one ticket is out at a time, and
 * m_index is -1 whenever no line runs.
 */
#include "core/box/ConnectionCheck.h"

#include "core/box/BoxApi.h"
#include "core/box/PingStatus.h"

namespace {

using Line = ConnectionCheck::Line;
using Result = ConnectionCheck::Result;

Result passed(const QString& text)
{
    return {true, text, {}};
}

Result failed(const QString& text, const QString& hint)
{
    return {false, text, hint};
}

// What to do when a line got no answer, in time or at all.
QString noAnswerHint(Line line)
{
    // Every Line has a case here, so the empty text after the switch comes back only for a value
    // outside the enum.
    switch (line) {
    case Line::Ping:
        return QStringLiteral(
            "Check the address, that the receiver is switched on and that it is on the same "
            "network as this computer.");
    case Line::WebInterface:
        return QStringLiteral("Check the address and the web interface's port (Options > Preferences; the "
                              "receiver's own is 80).");
    case Line::Login:
        // A login that gets no answer has the same cause as a web interface that gets none.
        return QStringLiteral("See the web interface's line.");
    case Line::TvStreamPort:
        return QStringLiteral("Check the TV stream port (Options > Preferences; the receiver's own is 31339) "
                              "and that no firewall between this computer and the receiver blocks it.");
    case Line::FtpLogin:
        return QStringLiteral("Switch on the receiver's FTP server; it is needed only to play recordings and "
                              "music from the receiver's disk.");
    }
    return {};
}

// The three known statuses get texts of their own. Any other status counts as no answer, named by
// pingStatusText.
Result pingResult(const QString& host, int status)
{
    if (status == PingStatus::Success)
        return passed(QStringLiteral("%1 answers").arg(host));
    if (status == PingStatus::NoIcmpSocket)
        return failed(
            QStringLiteral("this computer does not let Orvane send pings"),
            QStringLiteral("The lines below still tell whether the receiver answers. To allow pings, "
                           "let your group send them (sysctl net.ipv4.ping_group_range)."));
    if (status == PingStatus::BadAddress)
        return failed(QStringLiteral("\"%1\" is not an IPv4 address").arg(host),
                      QStringLiteral("Type the receiver's address as four numbers, such as 192.168.0.20; the "
                                     "receiver's network settings show it."));
    return failed(QStringLiteral("no answer (%1)").arg(pingStatusText(status)), noAnswerHint(Line::Ping));
}

// This request goes without the login, so any reply shows that the interface is there, even a 401
// or a 404. Only status 0 fails: no reply, or one too large, since tooLarge() also leaves 0.
Result webResult(const QString& port, const BoxReply& reply)
{
    if (reply.status == 0)
        return failed(QStringLiteral("no answer on port %1").arg(port), noAnswerHint(Line::WebInterface));
    return passed(QStringLiteral("answers on port %1").arg(port));
}

// The order matters: a 401 is not ok(), so it must be caught before the generic error texts. Any
// other status, such as 404, points to a device that is not the receiver.
Result loginResult(const BoxReply& reply)
{
    if (reply.ok())
        return passed(QStringLiteral("the receiver accepted the user name and password"));
    if (reply.refusedLogin())
        return failed(QStringLiteral("the receiver refused the user name or password"),
                      QStringLiteral("Type the user name and password that the receiver's web interface asks "
                                     "for."));
    if (reply.status == 0)
        return failed(QStringLiteral("no answer"), noAnswerHint(Line::Login));
    return failed(QStringLiteral("the web interface answered with error %1").arg(reply.status),
                  QStringLiteral("Check that the address is the receiver's and not another device's."));
}

// A refused login still proves that the port took the connection, so it passes like Accepted.
// Failed leaves the switch and reports the probe's detail.
Result tvPortResult(quint16 port, const ProbeResult& probe)
{
    const QString hint = QStringLiteral("Check the TV stream port (Options > Preferences; the receiver's own "
                                        "is 31339).");
    switch (probe.outcome) {
    case ProbeResult::Outcome::Accepted:
    case ProbeResult::Outcome::LoginRefused:
        return passed(QStringLiteral("port %1 accepts a connection").arg(port));
    case ProbeResult::Outcome::Refused:
        return failed(QStringLiteral("port %1 refused the connection").arg(port), hint);
    case ProbeResult::Outcome::NoAnswer:
        return failed(QStringLiteral("no answer on port %1").arg(port), noAnswerHint(Line::TvStreamPort));
    case ProbeResult::Outcome::Failed:
        break;
    }
    return failed(QStringLiteral("port %1 could not be reached (%2)").arg(port).arg(probe.detail), hint);
}

// Here Refused means nothing listens on port 21, so the hint is to switch the FTP server on.
Result ftpResult(const ProbeResult& probe)
{
    const quint16 port = ConnectionCheck::FtpPort;
    switch (probe.outcome) {
    case ProbeResult::Outcome::Accepted:
        return passed(QStringLiteral("the FTP server accepted the login"));
    case ProbeResult::Outcome::LoginRefused:
        return failed(
            QStringLiteral("the FTP server refused the user name or password"),
            QStringLiteral("The receiver's disk is read over FTP with the same login: check the user "
                           "name and password."));
    case ProbeResult::Outcome::Refused:
        return failed(QStringLiteral("no FTP server answers on port %1").arg(port),
                      noAnswerHint(Line::FtpLogin));
    case ProbeResult::Outcome::NoAnswer:
        return failed(QStringLiteral("no answer on port %1").arg(port), noAnswerHint(Line::FtpLogin));
    case ProbeResult::Outcome::Failed:
        break;
    }
    return failed(QStringLiteral("the FTP login failed (%1)").arg(probe.detail),
                  noAnswerHint(Line::FtpLogin));
}

} // namespace

ConnectionCheck::ConnectionCheck(BoxTransport& transport, ServiceProbe& probe, QObject* parent)
    : QObject(parent), m_transport(transport), m_probe(probe)
{
    // With a parent and a name, the timer can be found through findChild.
    m_limit.setParent(this);
    m_limit.setObjectName(QStringLiteral("checkLineLimit"));
    m_limit.setSingleShot(true);
    // One interval serves every line. runLine() restarts the timer and lineDone() stops it.
    m_limit.setInterval(LineLimitMs);
    connect(&m_limit, &QTimer::timeout, this, &ConnectionCheck::outOfTime);
}

ConnectionCheck::~ConnectionCheck()
{
    // Cancels any ticket still out, so the transport or probe drops work whose handler captured
    // this object.
    dropOutstanding();
}

QList<ConnectionCheck::Line> ConnectionCheck::lines()
{
    // Indices in lineStarted and lineFinished refer to positions in this list.
    return {Line::Ping, Line::WebInterface, Line::Login, Line::TvStreamPort, Line::FtpLogin};
}

QString ConnectionCheck::title(Line line)
{
    switch (line) {
    case Line::Ping:
        return QStringLiteral("Ping");
    case Line::WebInterface:
        return QStringLiteral("Web interface");
    case Line::Login:
        return QStringLiteral("Login");
    case Line::TvStreamPort:
        return QStringLiteral("TV stream port");
    case Line::FtpLogin:
        return QStringLiteral("FTP login");
    }
    return {};
}

void ConnectionCheck::start(const ReceiverAddress& address)
{
    // Drops a check already running, with its ticket and timer, before the state is reset. Nothing
    // is reported for the dropped check.
    cancel();
    m_address = address;
    m_lines = lines();
    m_allPassed = true;
    m_index = 0;
    runLine();
}

void ConnectionCheck::cancel()
{
    dropOutstanding();
    m_limit.stop();
    // No signal is emitted, and running() turns false.
    m_index = -1;
}

void ConnectionCheck::dropOutstanding()
{
    // std::exchange zeroes each ticket before it is cancelled, so 0 always means none out and a
    // ticket is never cancelled twice.
    if (const auto request = std::exchange(m_request, 0))
        m_transport.cancel(request);
    if (const auto trial = std::exchange(m_trial, 0))
        m_probe.cancel(trial);
}

void ConnectionCheck::runLine()
{
    // m_index must point into m_lines. A line may end at once inside this call (tryTvPort with a
    // bad port), and that runs the next line before this call returns.
    Q_EMIT lineStarted(m_index);
    m_limit.start();
    switch (m_lines[m_index]) {
    case Line::Ping:
        ping();
        break;
    case Line::WebInterface:
        askWebInterface(false);
        break;
    case Line::Login:
        askWebInterface(true);
        break;
    case Line::TvStreamPort:
        tryTvPort();
        break;
    case Line::FtpLogin:
        tryFtp();
        break;
    }
}

void ConnectionCheck::lineDone(const Result& result)
{
    m_limit.stop();
    // The answer has ended the request or trial, so nothing is left to cancel.
    m_request = m_trial = 0;
    m_allPassed = m_allPassed && result.passed;
    // A slot of lineFinished may call cancel() or start(). m_index is kept here so that a change
    // can be seen after the emit.
    const int index = m_index;
    Q_EMIT lineFinished(index, result);
    if (m_index != index)
        return; // cancelled or started again meanwhile
    if (++m_index < m_lines.size()) {
        runLine();
        return;
    }
    // Set before finished is emitted, so running() is already false in its slots.
    m_index = -1;
    Q_EMIT finished(m_allPassed);
}

void ConnectionCheck::outOfTime()
{
    // Drops the late request first, so its handler cannot reach lineDone() a second time.
    dropOutstanding();
    const Line line = m_lines[m_index];
    // The interval is shown in seconds: 6000 ms gives "6", 2500 ms gives "2.5".
    lineDone(failed(QStringLiteral("no answer within %1 seconds").arg(m_limit.interval() / 1000.0),
                    noAnswerHint(line)));
}

void ConnectionCheck::ping()
{
    const QString host = m_address.host;
    // host is captured by value, so the text names the host that was pinged, even if m_address
    // changes.
    m_request =
        m_transport.ping(host, this, [this, host](int status) { lineDone(pingResult(host, status)); });
}

void ConnectionCheck::askWebInterface(bool withLogin)
{
    // Without the login any answer shows that the web interface is there, and the password
    // does not go out before the line that checks it.
    ReceiverAddress address = m_address;
    if (!withLogin)
        address.user = address.password = QString();
    const QString port = m_address.webPort;
    // Both lines ask for the same "version" page. Only the credentials differ.
    m_request = m_transport.get(address.web("version"), BoxApi::PageLimit, this,
                                [this, withLogin, port](const BoxReply& reply) {
                                    lineDone(withLogin ? loginResult(reply) : webResult(port, reply));
                                });
}

void ConnectionCheck::tryTvPort()
{
    bool ok = false;
    // toUShort fails for text that is not a number or is above 65535: "70000" or "abc" gives ok
    // false. Port 0 is refused too.
    const quint16 port = m_address.tvPort.toUShort(&ok);
    if (!ok || port == 0) {
        lineDone(
            failed(QStringLiteral("\"%1\" is not a port number").arg(m_address.tvPort),
                   QStringLiteral("Set the TV stream port in Options > Preferences; the receiver's own is "
                                  "31339.")));
        return;
    }
    m_trial = m_probe.connectTo(m_address.host, port, this, [this, port](const ProbeResult& result) {
        lineDone(tvPortResult(port, result));
    });
}

void ConnectionCheck::tryFtp()
{
    // Uses the fixed port 21 with the same user and password as the web interface.
    m_trial = m_probe.ftpLogin(m_address.host, FtpPort, m_address.user, m_address.password, this,
                               [this](const ProbeResult& result) { lineDone(ftpResult(result)); });
}
