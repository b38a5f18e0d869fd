#pragma once

#include "core/box/Reachability.h"

// Echo statuses as the platform's ICMP functions report them.
namespace PingStatus {
constexpr int NoIcmpSocket = -2; // no ICMP socket may be opened here
constexpr int BadAddress = -1;   // not a dotted IPv4 address
constexpr int Success = 0;
constexpr int NetUnreachable = 11002;
constexpr int HostUnreachable = 11003;
constexpr int TimedOut = 11010;
constexpr int TtlExpiredTransit = 11013;
constexpr int TtlExpiredReassembly = 11014;
constexpr int GeneralFailure = 11050;
} // namespace PingStatus

// The text of a status (pingstatustext): "Connected" is the only success.
QString pingStatusText(int status);

// What an echo's status says of the receiver: reachable on success, else the status text.
Reachability reachabilityOf(int status);
