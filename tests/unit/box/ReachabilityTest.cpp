#include "box/Reachability.h"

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
        EXPECT_EQ(pingstatustext(status), QLatin1String(text)) << status;
}

TEST(ScanIp, PingsTheAddressOfTheBaseAddress)
{
    FakePinger pinger;
    EXPECT_EQ(ScanIp(QStringLiteral("http://root:pw@127.0.0.7:8080/"), QStringLiteral("8080"), pinger),
              QStringLiteral("Connected"));
    pinger.status = 11010;
    EXPECT_EQ(ScanIpTwice(QStringLiteral("http://root:@10.1.2.3:80/"), QStringLiteral("80"), pinger),
              QStringLiteral("No Connection"));
    EXPECT_EQ(pinger.pinged, (QStringList{QStringLiteral("127.0.0.7"), QStringLiteral("10.1.2.3"),
                                          QStringLiteral("10.1.2.3")}));
}

TEST(ScanIp, APasswordWithAnAtSignCutsTheAddressWrongly)
{
    FakePinger pinger;
    ScanIp(QStringLiteral("http://root:p@ss@127.0.0.7:80/"), QStringLiteral("80"), pinger);
    EXPECT_EQ(pinger.pinged, QStringList{QStringLiteral("ss@127.0.0.7")});
}

TEST(OfflineCheck, SaysSoWhenTheSystemHasNoNetwork)
{
    FakePinger pinger;
    EXPECT_EQ(offlinecheck(pinger), QString());
    pinger.isOffline = true;
    EXPECT_EQ(offlinecheck(pinger), QStringLiteral("The connection is currently offline. "));
}

} // namespace
