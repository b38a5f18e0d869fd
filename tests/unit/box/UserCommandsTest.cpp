#include "core/box/UserCommands.h"
#include "core/box/PingStatus.h"

#include "../../fakes/Fakes.h"
#include "../../support/Samples.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class UserCommand : public ::testing::Test
{
protected:
    FakeTransport transport;
    UserCommands commands{transport, [] { return fakeReceiver(); }};
    QSignalSpy network{&commands, &UserCommands::networkChecked};
    QSignalSpy failures{&commands, &UserCommands::failed};
};

TEST_F(UserCommand, GoesOutAfterTwoPingsBelowTheWebInterfaceOrUnchanged)
{
    const std::pair<const char*, const char*> requests[] = {
        {"cgi-bin/admin?command=shutdown",
         "http://root:dreambox@127.0.0.9:80/cgi-bin/admin?command=shutdown"},
        // A complete address goes to its host as it is, without the receiver's login.
        {"http://10.1.1.1/cgi-bin/x", "http://10.1.1.1/cgi-bin/x"},
        // "http" is matched in lower case only.
        {"HTTP://10.1.1.1/x", "http://root:dreambox@127.0.0.9:80/HTTP://10.1.1.1/x"},
    };
    for (const auto& [request, url] : requests) {
        transport.sent.clear();
        commands.run(QStringLiteral("Command"), QLatin1String(request));
        transport.answerAll();
        EXPECT_EQ(transport.sent.size(), 3) << request;
        EXPECT_EQ(transport.sent.value(0), QStringLiteral("ping 127.0.0.9"));
        EXPECT_EQ(transport.lastUrl, QByteArray(url));
    }
    ASSERT_EQ(network.size(), 3);
    EXPECT_TRUE(network.last().at(0).value<Reachability>().reachable);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(UserCommand, AnUnreachableReceiverOnlySetsTheNetworkState)
{
    transport.pingStatus = PingStatus::TimedOut;
    commands.run(QStringLiteral("Shutdown Box"), QStringLiteral("http://10.1.1.1/x"));
    transport.answerAll();
    EXPECT_EQ(transport.sent,
              (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9")}));
    ASSERT_EQ(network.size(), 1);
    EXPECT_FALSE(network.front().at(0).value<Reachability>().reachable);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(UserCommand, WhatTheReceiverAnswersIsNotLookedAt)
{
    transport.setReply("cgi-bin/admin?command=restart", receiverSample("admin-restart.sample.html"));
    transport.setReply("cgi-bin/admin?command=shutdown", receiverSample("admin-shutdown.sample.html"));
    commands.run(QStringLiteral("Reset Box"), QStringLiteral("cgi-bin/admin?command=restart"));
    transport.answerAll();
    commands.run(QStringLiteral("Shutdown Box"), QStringLiteral("cgi-bin/admin?command=shutdown"));
    transport.answerAll();
    EXPECT_TRUE(transport.sent.contains(QStringLiteral("GET cgi-bin/admin?command=shutdown")));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(UserCommand, ARequestThatFailsSaysSo)
{
    transport.setReply("cgi-bin/ResetCam", "", 404);
    commands.run(QStringLiteral("Reset Cam (Gemini)"), QStringLiteral("cgi-bin/ResetCam"));
    transport.answerAll();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.front().at(0).toString(),
              QStringLiteral("\"Reset Cam (Gemini)\" failed: The receiver answered with HTTP status 404."));
}

TEST_F(UserCommand, ACommandNotAnsweredWithinItsTimeLimitIsGivenUpAndSaysSo)
{
    UserCommands impatient(
        transport, [] { return fakeReceiver(); }, nullptr, ReceiverFamily::enigma1(), 50);
    QSignalSpy failed(&impatient, &UserCommands::failed);
    impatient.run(QStringLiteral("Shutdown Box"), QStringLiteral("cgi-bin/admin?command=shutdown"));
    transport.answerNext(); // the pings; the request hangs
    transport.answerNext();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.front().at(0).toString(),
              QStringLiteral("\"Shutdown Box\" failed: no answer came within 0.05 seconds."));
    EXPECT_EQ(transport.waiting(), 0); // given up: the receiver's other requests go on
}

TEST_F(UserCommand, ACancelledCommandIsDroppedUnreported)
{
    UserCommands impatient(
        transport, [] { return fakeReceiver(); }, nullptr, ReceiverFamily::enigma1(), 50);
    QSignalSpy failed(&impatient, &UserCommands::failed);
    impatient.run(QStringLiteral("Shutdown Box"), QStringLiteral("cgi-bin/admin?command=shutdown"));
    transport.answerNext();
    transport.answerNext();
    impatient.cancel();
    EXPECT_EQ(transport.waiting(), 0);
    EXPECT_FALSE(failed.wait(200)); // its time limit went with it
}

TEST_F(UserCommand, ANewCommandSupersedesOneOnItsWay)
{
    commands.run(QStringLiteral("First"), QStringLiteral("cgi-bin/first"));
    commands.run(QStringLiteral("Second"), QStringLiteral("cgi-bin/second"));
    transport.answerAll();
    EXPECT_FALSE(transport.sent.contains(QStringLiteral("GET cgi-bin/first")));
    EXPECT_TRUE(transport.sent.contains(QStringLiteral("GET cgi-bin/second")));
    EXPECT_EQ(transport.sent.size(), 3);
}

} // namespace
