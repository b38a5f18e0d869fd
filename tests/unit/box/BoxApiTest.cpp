#include "core/box/BoxApi.h"
#include "core/box/PingStatus.h"
#include "core/settings/Settings.h"

#include "../../fakes/Fakes.h"

#include <gtest/gtest.h>

namespace {

TEST(PingStatusText, NamesEveryStatus)
{
    const std::pair<int, const char*> cases[] = {
        {-1, "inet_addr: bad IP format"},
        {0, "Connected"},
        {1, "ping timeout"},
        {11003, "No Connection"},
        {11010, "No Connection"},
        {11013, "ip ttl expired transit"},
        {11050, "ip general failure"},
        {11255, "ip pending"},
        {42, "unknown  msg returned"},
        {11024, "unknown  msg returned"},
        {-2, "No Connection (ICMP not permitted)"},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(pingStatusText(status), QLatin1String(text)) << status;
}

class Api : public ::testing::Test
{
protected:
    FakeTransport transport;
    ReceiverAddress address = fakeReceiver();
    BoxApi api{transport, [this] { return address; }};
};

TEST_F(Api, PingsTheHostOfTheSettingsTwiceAndTheSecondAnswerCounts)
{
    address.password = QStringLiteral("p@ss"); // an "@" in the password does not move the host
    std::optional<Reachability> status;
    api.pingTwice([&status](const Reachability& network) { status = network; });
    EXPECT_TRUE(api.busy());
    transport.pingStatus = PingStatus::TimedOut;
    transport.answerNext();
    EXPECT_FALSE(status);
    transport.pingStatus = PingStatus::Success;
    transport.answerNext();
    EXPECT_EQ(status, Reachability::ok());
    EXPECT_EQ(transport.sent,
              (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9")}));
    EXPECT_FALSE(api.busy());
}

TEST_F(Api, ReferencesGoBackByteForByteWithTheMarksTheReceiverWouldCutAtEscaped)
{
    api.services("4097:7:0:1:0:0:0:0:0:0:/hdd/Fu\xDF"
                 "ball \x96 Best",
                 {});
    EXPECT_EQ(transport.lastUrl, QByteArray("http://root:dreambox@127.0.0.9:80/cgi-bin/getServices?ref="
                                            "4097:7:0:1:0:0:0:0:0:0:/hdd/Fu%DFball%20%96%20Best"));
    api.zapTo(*ChannelKey::parse(QStringLiteral("000001K1:0:1:1:1:1:1:0:0:0:/hdd/movie/Tom & Jerry #2.ts")));
    EXPECT_EQ(FakeTransport::pathOf(transport.lastUrl),
              QByteArray("cgi-bin/zapTo?path=1:0:1:1:1:1:1:0:0:0:/hdd/movie/Tom%20%26%20Jerry%20%232.ts"));
    api.listDirectory("/hdd/my movie", {});
    EXPECT_EQ(FakeTransport::pathOf(transport.lastUrl), QByteArray("cgi-bin/ls?/hdd/my%20movie"));
    // The folder listing's query is the path as it stands: the receiver does not unescape it.
    api.listDirectory("/hdd/R&B #1", {});
    EXPECT_EQ(FakeTransport::pathOf(transport.lastUrl), QByteArray("cgi-bin/ls?/hdd/R&B%20%231"));
}

TEST_F(Api, AnyCharacterMayBeInTheUserNameAndPassword)
{
    address.user = QStringLiteral("ro ot");
    address.password = QStringLiteral("p#s/s?w%41@x");
    api.version({});
    EXPECT_EQ(transport.lastUrl, QByteArray("http://ro%20ot:p%23s%2Fs%3Fw%2541%40x@127.0.0.9:80/version"));
    const StreamAddress live = address.tvStream({QStringLiteral("0"), QStringLiteral("0064")});
    EXPECT_EQ(live.forPlayer(),
              QStringLiteral("http://ro%20ot:p%23s%2Fs%3Fw%2541%40x@127.0.0.9:31339/0,0064"));
    EXPECT_EQ(live.forHandoff(), QStringLiteral("http://127.0.0.9:31339/0,0064")); // the port needs no login
    const StreamAddress file = address.ftpFile(QStringLiteral("hdd/a b.ts"));
    EXPECT_EQ(file.forDisplay(), QStringLiteral("ftp://ro%20ot:****@127.0.0.9/hdd/a%20b.ts"));
    EXPECT_EQ(file.forHandoff(), file.forPlayer());
}

TEST_F(Api, UserCommandsAreAPathOrACompleteHttpAddress)
{
    api.userCommand(QStringLiteral("cgi-bin/admin?command=shutdown"));
    EXPECT_EQ(transport.lastUrl,
              QByteArray("http://root:dreambox@127.0.0.9:80/cgi-bin/admin?command=shutdown"));
    api.userCommand(QStringLiteral("http://10.0.0.1/other page"));
    EXPECT_EQ(transport.lastUrl, QByteArray("http://10.0.0.1/other%20page"));
    api.userCommand(QStringLiteral("HTTP://10.0.0.1/"));
    EXPECT_EQ(transport.lastUrl, QByteArray("http://root:dreambox@127.0.0.9:80/HTTP://10.0.0.1/"));
    // A User command follows redirects; the receiver's own pages never do.
    EXPECT_EQ(transport.lastRedirects, BoxTransport::Redirects::Followed);
    api.version({});
    EXPECT_EQ(transport.lastRedirects, BoxTransport::Redirects::Refused);
}

TEST_F(Api, ACancelledRequestIsNeverSentNorAnswered)
{
    int answers = 0;
    api.programmeMap([&answers](const BoxReply&) { ++answers; });
    api.guide({}, [&answers](const BoxReply&) { ++answers; });
    api.cancel();
    EXPECT_FALSE(api.busy());
    transport.answerAll();
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(transport.sent.isEmpty());
}

TEST(BoxReply, OnlyA2xxStatusIsAReply)
{
    EXPECT_TRUE(BoxReply::answered(204, {}).ok());
    const BoxReply refused = BoxReply::answered(401, "<h1>Error 401: Unauthorized</h1>");
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.refusedLogin());
    EXPECT_TRUE(refused.body.isEmpty()); // never parsed
    EXPECT_TRUE(refused.problem.contains(QLatin1String("refused the login")));
    EXPECT_FALSE(BoxReply::answered(500, "oops").ok());
    EXPECT_FALSE(BoxReply::answered(302, {}).ok());
    EXPECT_FALSE(BoxReply::noAnswer().ok());
    EXPECT_TRUE(BoxReply::tooLarge(qsizetype(4) << 20).problem.contains(QLatin1String("4 MB")));
}

} // namespace
