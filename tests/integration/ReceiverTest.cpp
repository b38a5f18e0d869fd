// The platform's HTTP and ICMP against a simulated receiver.
#include "CurlFetcher.h"
#include "IcmpPinger.h"

#include "../support/BoxSim.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test runs in a process of its own, perhaps beside the others: each gets its own receiver.
class Receiver : public ::testing::Test
{
protected:
    void start(const char* address)
    {
        box = std::make_unique<BoxSim>(QLatin1String(address), BoxSim::scenario("demo"),
                                       QStringList{QStringLiteral("--ftp-port"), QStringLiteral("0")});
        ASSERT_TRUE(box->ready());
    }
    std::unique_ptr<BoxSim> box;
    CurlFetcher fetcher;
};

TEST_F(Receiver, SendsTheCredentialsOfTheAddress)
{
    start("127.0.0.31");
    EXPECT_EQ(fetcher.get(box->login() + QStringLiteral("version")), QByteArray("release 1.2.0, 17.12.2005"));
    const auto refused = fetcher.fetch(box->login(QStringLiteral("wrong")) + QStringLiteral("version"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_TRUE(refused->body.contains("Error 401: Unauthorized")); // the error page comes back as a body
}

TEST_F(Receiver, ListsServicesInTheReceiversFormat)
{
    start("127.0.0.34");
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

TEST_F(Receiver, EncodesOnlyWhatCannotStandInAnAddress)
{
    start("127.0.0.35");
    EXPECT_EQ(
        encodeIllegalUrlCharacters(QStringLiteral("http://u:p@h/cgi-bin/ls?/hdd/my movie/\u00e9:%20&x=1")),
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
