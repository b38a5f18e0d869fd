// The platform's HTTP and ICMP against a simulated receiver.
#include "CurlFetcher.h"
#include "IcmpPinger.h"
#include "common/PercentEncoding.h"

#include "../support/BoxSim.h"

#include <QElapsedTimer>
#include <QSet>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each test runs in a process of its own, perhaps beside the others: each gets its own receiver.
class Receiver : public ::testing::Test
{
protected:
    // False when the receiver could not start (its address taken, say).
    [[nodiscard]] bool start(const char* address)
    {
        box = std::make_unique<BoxSim>(QLatin1String(address), BoxSim::scenario("demo"),
                                       QStringList{QStringLiteral("--disk"), QStringLiteral(TEST_DISK),
                                                   QStringLiteral("--ftp-port"), QStringLiteral("0")});
        if (!box->ready())
            return false;
        return true;
    }
    std::unique_ptr<BoxSim> box;
    CurlFetcher fetcher;
};

TEST_F(Receiver, SendsTheCredentialsOfTheAddress)
{
    ASSERT_TRUE(start("127.0.0.31"));
    EXPECT_EQ(fetcher.get(box->login() + QStringLiteral("version")), QByteArray("release 1.2.0, 17.12.2005"));
    const auto refused = fetcher.fetch(box->login(QStringLiteral("wrong")) + QStringLiteral("version"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_TRUE(refused->body.contains("Error 401: Unauthorized")); // the error page comes back as a body
}

TEST_F(Receiver, ListsServicesInTheReceiversFormat)
{
    ASSERT_TRUE(start("127.0.0.34"));
    const QByteArray bouquets =
        fetcher.get(box->login() + QStringLiteral("cgi-bin/getServices?ref=4097:7:0:6:0:0:0:0:0:0:"));
    EXPECT_TRUE(
        bouquets.startsWith("4097:7:0:33fc5:0:0:0:0:0:0:/var/tuxbox/config/enigma/userbouquet.33fc5.tv;"
                            "Favourites (TV)\n"));
    EXPECT_FALSE(bouquets.contains('\r'));
    EXPECT_EQ(fetcher.get(box->login() + QStringLiteral("cgi-bin/getServices?ref=1:2:3:")),
              QByteArray("E: error during list services"));
    const auto zap =
        fetcher.fetch(box->login() + QStringLiteral("cgi-bin/zapTo?path=1:0:1:83:437:1:c00000:0:0:0:"));
    ASSERT_TRUE(zap);
    EXPECT_EQ(zap->status, 204);
}

TEST_F(Receiver, RepliesComeWithoutNulCharacters)
{
    ASSERT_TRUE(start("127.0.0.37"));
    EXPECT_EQ(fetcher.get(box->login() + QStringLiteral("cgi-bin/getServices?ref=1:0:0:0:0:0:0:0:0:0:nul")),
              QByteArray("ab\n"));
}

// What the TV stream port sends for a request line, up to the given number of bytes.
QByteArray tvStream(const char* address, const QByteArray& request, int bytes)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(31339);
    inet_aton(address, &to.sin_addr);
    QByteArray received;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
        send(fd, request.constData(), size_t(request.size()), 0) == request.size()) {
        char buffer[4096];
        ssize_t n;
        while (received.size() < bytes && (n = recv(fd, buffer, sizeof buffer, 0)) > 0)
            received.append(buffer, n);
    }
    close(fd);
    return received;
}

QSet<int> pidsOf(const QByteArray& packets)
{
    QSet<int> pids;
    for (qsizetype i = 0; i + 188 <= packets.size(); i += 188)
        pids << ((packets[i + 1] & 0x1F) << 8 | static_cast<unsigned char>(packets[i + 2]));
    return pids;
}

TEST_F(Receiver, TheTvPortSendsOnlyThePidsAskedFor)
{
    box = std::make_unique<BoxSim>(QStringLiteral("127.0.0.38"), BoxSim::scenario("demo"),
                                   QStringList{QStringLiteral("--streams"), QStringLiteral(TEST_STREAMS),
                                               QStringLiteral("--ftp-port"), QStringLiteral("0")});
    ASSERT_TRUE(box->ready());
    const QByteArray preamble = "HTTP/1.1 200 OK\r\nServer: streamts (ts)\r\n\r\n";
    const QByteArray stream =
        tvStream("127.0.0.38", "GET /0,0064,00a1,0067 HTTP/1.1\r\nHost: x\r\n\r\n", 60000);
    ASSERT_TRUE(stream.startsWith(preamble));
    const QSet<int> pids = pidsOf(stream.mid(preamble.size()));
    EXPECT_TRUE(pids.contains(0xa1));
    EXPECT_TRUE(pids.contains(0x67));
    EXPECT_FALSE(pids.contains(0x66));
    // Wrong PIDs: the preamble and no picture.
    const QByteArray wrong = tvStream("127.0.0.38", "GET /0,0099 HTTP/1.1\r\n\r\n", 1000);
    EXPECT_TRUE(pidsOf(wrong.mid(preamble.size())).subtract({0}).isEmpty());
}

TEST_F(Receiver, EncodesOnlyWhatCannotStandInAnAddress)
{
    ASSERT_TRUE(start("127.0.0.35"));
    EXPECT_EQ(percentEncode(QStringLiteral("http://u:p@h/cgi-bin/ls?/hdd/my movie/\u00e9:%20&x=1")),
              QByteArray("http://u:p@h/cgi-bin/ls?/hdd/my%20movie/%E9:%20&x=1"));
    const QByteArray listing = fetcher.get(box->login() + QStringLiteral("cgi-bin/ls?/hdd/movie"));
    EXPECT_TRUE(listing.contains("<directory path=\"/hdd/movie\""));
}

TEST_F(Receiver, NoReplyIsNothingAndComesBackInBoundedTime)
{
    EXPECT_FALSE(fetcher.fetch(QStringLiteral("http://root:x@127.0.0.32:80/version")));
    BoxSim silent(QStringLiteral("127.0.0.33"), BoxSim::scenario("demo"),
                  {QStringLiteral("--stop-after"), QStringLiteral("0"), QStringLiteral("--stop-mode"),
                   QStringLiteral("hang"), QStringLiteral("--ftp-port"), QStringLiteral("0")});
    ASSERT_TRUE(silent.ready());
    CurlFetcher impatient(500, 1000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(impatient.fetch(silent.login() + QStringLiteral("version")));
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(Ping, ALoopbackReceiverAnswers)
{
    IcmpPinger pinger;
    EXPECT_EQ(pinger.ping(QStringLiteral("127.0.0.36"), "message"), PingStatus::Success);
}

TEST(Ping, AHostNameIsNoAddress)
{
    IcmpPinger pinger;
    EXPECT_EQ(pinger.ping(QStringLiteral("dreambox.local"), "message"), PingStatus::BadAddress);
    EXPECT_EQ(pingstatustext(pinger.ping(QStringLiteral("dreambox"), "message")),
              QStringLiteral("inet_addr: bad IP format"));
}

} // namespace
