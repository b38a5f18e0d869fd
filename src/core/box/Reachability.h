#pragma once

#include <QByteArray>
#include <QString>

// ICMP echo to the receiver and the system's own "no network" state.
class Pinger
{
public:
    virtual ~Pinger() = default;
    // Echo status: 0 answered, -1 not a dotted IPv4 address, else an IP status code
    // (11010 for no answer in time).
    virtual int ping(const QString& address, const QByteArray& data) = 0;
    // True when the system has no network to reach the receiver over.
    virtual bool offline() = 0;
};

namespace PingStatus {
constexpr int NoIcmpSocket = -2; // neither a datagram nor a raw ICMP socket may be opened
constexpr int BadAddress = -1;
constexpr int Success = 0;
constexpr int DestinationHostUnreachable = 11003;
constexpr int TimedOut = 11010;
constexpr int GeneralFailure = 11050;
} // namespace PingStatus

QString pingstatustext(int status);

// Pings the address of the base address login ("http://user:pass@address:port/") and returns the
// status text; "Connected" is the only success.
QString ScanIp(const QString& login, const QString& port3, Pinger& pinger);

// "The connection is currently offline. " when the system has no network, else empty.
QString offlinecheck(Pinger& pinger);

inline bool isConnected(const QString& status)
{
    return status == QLatin1String("Connected");
}

// Callers ping twice and act on the second answer only.
inline QString ScanIpTwice(const QString& login, const QString& port3, Pinger& pinger)
{
    ScanIp(login, port3, pinger);
    return ScanIp(login, port3, pinger);
}
