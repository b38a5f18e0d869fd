#pragma once

#include <QByteArray>
#include <QString>

// ICMP echo over an unprivileged datagram socket where the system allows one, else a raw socket;
// statuses as PingStatus names them. When neither socket may be opened the receiver counts as
// unreachable.
class IcmpPinger
{
public:
    static constexpr int TimeoutMs = 1000;

    int ping(const QString& address, const QByteArray& data) const;
    // True when no network interface but loopback is up.
    bool offline() const;
};
