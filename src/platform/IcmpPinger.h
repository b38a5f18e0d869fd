#pragma once

#include "box/Reachability.h"

// ICMP echo over an unprivileged datagram socket where the system allows one, else a raw
// socket. When neither can be opened the receiver counts as unreachable.
class IcmpPinger : public Pinger
{
public:
    int ping(const QString& address, const QByteArray& data) override;
    bool offline() override;

    static constexpr int TimeoutMs = 1000;
};
