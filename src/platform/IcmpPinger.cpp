/*
 * Sends one ICMP echo request to a numeric IPv4 address and waits up to TimeoutMs for its answer.
 * An echo reply, an ICMP error about the request, a send failure or silence becomes a PingStatus
 * value. Socket opens the datagram ICMP socket or falls back to a raw one. ping builds and
 * checksums the packet, sends it and polls until a matching answer arrives or the deadline passes.
 * offline separately reports whether any non-loopback interface is up and running.
 */
#include "platform/IcmpPinger.h"

#include "core/box/PingStatus.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One's complement sum of the bytes taken as big-endian 16-bit words, with carries folded back in,
// then inverted and put in network order. It is computed while the checksum field is still zero.
// Folding example: 0x1FFFE becomes 0xFFFE + 1 = 0xFFFF, which inverts to 0.
uint16_t checksum(const unsigned char* data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += uint32_t(data[i] << 8 | data[i + 1]);
    if (length & 1)
        sum += uint32_t(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(uint16_t(~sum));
}

class Socket
{
public:
    Socket()
    {
        // m_raw is set whenever the datagram socket fails, even if the raw one fails too, so
        // callers check fd() first.
        m_fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
        if (m_fd < 0) {
            m_fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
            m_raw = true;
        }
    }
    ~Socket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }
    bool raw() const { return m_raw; }

private:
    int m_fd = -1;
    bool m_raw = false;
};

int statusForSendError(int error)
{
    switch (error) {
    case ENETUNREACH:
        return PingStatus::NetUnreachable;
    case EHOSTUNREACH:
        return PingStatus::HostUnreachable;
    default:
        return PingStatus::GeneralFailure;
    }
}

int statusForIcmpError(const icmphdr& reply)
{
    // Destination-unreachable codes 0 to 3 map onto the four statuses from NetUnreachable on, in
    // order. Anything else gives -1, which the caller's status > 0 test rejects.
    if (reply.type == ICMP_DEST_UNREACH && reply.code <= ICMP_PORT_UNREACH)
        return PingStatus::NetUnreachable + reply.code; // net, host, protocol, port unreachable
    if (reply.type == ICMP_TIME_EXCEEDED)
        return reply.code == 0 ? PingStatus::TtlExpiredTransit : PingStatus::TtlExpiredReassembly;
    return -1; // not an answer to us
}

} // namespace

int IcmpPinger::ping(const QString& address, const QByteArray& data) const
{
    in_addr target{};
    if (inet_aton(address.toLatin1().constData(), &target) == 0)
        return PingStatus::BadAddress;
    const Socket sock;
    if (sock.fd() < 0)
        return PingStatus::NoIcmpSocket;

    // Shared by all calls and threads, so overlapping pings carry different sequence numbers. It
    // wraps after 65535.
    static std::atomic<uint16_t> sequence = 0;
    const uint16_t seq = ++sequence;
    const uint16_t id = uint16_t(getpid());
    QByteArray packet(int(sizeof(icmphdr)), '\0');
    packet += data;
    auto* header = reinterpret_cast<icmphdr*>(packet.data());
    header->type = ICMP_ECHO;
    header->un.echo.id = htons(id);
    header->un.echo.sequence = htons(seq);
    header->checksum =
        checksum(reinterpret_cast<const unsigned char*>(packet.constData()), size_t(packet.size()));

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    if (sendto(sock.fd(), packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr*>(&to),
               sizeof to) < 0)
        return statusForSendError(errno);

    QElapsedTimer clock;
    clock.start();
    unsigned char buffer[1500];
    // The time left is recomputed after each packet, so unrelated traffic cannot stretch the wait
    // past TimeoutMs. A poll timeout or error ends the loop as TimedOut.
    for (qint64 left = TimeoutMs; left > 0; left = TimeoutMs - clock.elapsed()) {
        pollfd pfd{sock.fd(), POLLIN, 0};
        if (poll(&pfd, 1, int(left)) <= 0)
            break;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n =
            recvfrom(sock.fd(), buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        size_t offset = 0;
        // A raw socket hands over the IP header first, ihl times 4 bytes long (ihl 5 gives 20). A
        // failed recvfrom gives n = -1 and is skipped by the size check.
        if (sock.raw() && n >= ssize_t(sizeof(iphdr)))
            offset = size_t(reinterpret_cast<const iphdr*>(buffer)->ihl) * 4;
        if (n < ssize_t(offset + sizeof(icmphdr)))
            continue;
        icmphdr reply;
        memcpy(&reply, buffer + offset, sizeof reply);
        if (reply.type == ICMP_ECHOREPLY) {
            // A datagram socket sets the id itself and only hands us our own replies.
            const bool ours = from.sin_addr.s_addr == target.s_addr && ntohs(reply.un.echo.sequence) == seq &&
                              (!sock.raw() || ntohs(reply.un.echo.id) == id);
            if (ours)
                return PingStatus::Success;
            continue;
        }
        // An error report quotes the header of the request it is about.
        const size_t quoted = offset + sizeof(icmphdr);
        if (sock.raw() && n >= ssize_t(quoted + sizeof(iphdr))) {
            // The quoted request's ICMP header follows the quoted IP header; with 20-byte IP
            // headers it sits at 20 + 8 + 20 = 48. Only raw sockets match error reports, and on a
            // datagram socket they are passed over.
            const size_t inner = quoted + size_t(reinterpret_cast<const iphdr*>(buffer + quoted)->ihl) * 4;
            icmphdr request;
            if (n < ssize_t(inner + sizeof request))
                continue;
            memcpy(&request, buffer + inner, sizeof request);
            const int status = statusForIcmpError(reply);
            if (status > 0 && ntohs(request.un.echo.id) == id && ntohs(request.un.echo.sequence) == seq)
                return status;
        }
    }
    return PingStatus::TimedOut;
}

bool IcmpPinger::offline() const
{
    ifaddrs* list = nullptr;
    // When the interfaces cannot be listed the answer is "not offline", so the ping itself
    // decides.
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return !up;
}
