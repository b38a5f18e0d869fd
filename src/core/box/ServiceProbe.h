#pragma once

#include <QObject>
#include <QString>
#include <functional>

// What came of trying one of the receiver's services.
struct ProbeResult
{
    enum class Outcome
    {
        Accepted,     // the connection (and the login, where one was tried) went through
        Refused,      // nothing listens on that port
        NoAnswer,     // no reply in time: the address is wrong, the receiver is off or a firewall drops it
        LoginRefused, // the server answered and refused the user name or password
        Failed,       // anything else: the detail says what
    };
    Outcome outcome = Outcome::Failed;
    QString detail; // the library's words, for the Failed case
};

// The receiver's services beyond its web interface, tried the way the player reaches them: a
// plain TCP connection to a port, a login to its FTP server. Like the transport's requests, they
// are carried out off the window's thread and answered later on the asking thread while the
// context object lives; a cancelled one is never answered.
class ServiceProbe
{
public:
    using Ticket = quint64;
    using Handler = std::function<void(const ProbeResult&)>;

    virtual ~ServiceProbe() = default;

    virtual Ticket connectTo(const QString& host, quint16 port, QObject* context, Handler done) = 0;
    // Logs in and out again; the password goes out on the FTP connection alone.
    virtual Ticket ftpLogin(const QString& host, quint16 port, const QString& user, const QString& password,
                            QObject* context, Handler done) = 0;
    virtual void cancel(Ticket ticket) = 0;
};
