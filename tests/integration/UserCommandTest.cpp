// The User menu's requests with the real worker, against simulated receivers.
#include "core/box/UserCommands.h"
#include "platform/BoxWorker.h"

#include "../support/BoxSim.h"
#include "../support/LoopbackAddresses.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"

#include <QElapsedTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The simulated receivers of the redirect tests: the one asked, and another host, for each case.
constexpr const char* kRedirectReceivers[][2] = {
    {loopback("UserCommand.ToTheSameReceiver"), loopback("UserCommand.ToTheSameReceiver.Other")},
    {loopback("UserCommand.ToAnotherHost"), loopback("UserCommand.ToAnotherHost.Other")},
    {loopback("UserCommand.InALoop"), loopback("UserCommand.InALoop.Other")},
    {loopback("UserCommand.ToFtp"), loopback("UserCommand.ToFtp.Other")},
};

// Every request in these tests logs in as root on port 80 with the same password, so a redirect
// can only be told apart by where the worker sends it.
ReceiverAddress receiverAt(const QString& host)
{
    return {host, QStringLiteral("root"), QStringLiteral("dreambox"), QStringLiteral("80"), {}, {}};
}

// Where the receiver sends the Shut Down request, and what the command then reports.
struct Redirect
{
    const char* name;
    // Given the addresses of the receiver asked and of the other host, gives the location the
    // receiver answers the Shut Down request with.
    std::function<QString(const QString& self, const QString& other)> location;
    const char* failure; // nullptr: none
};

void PrintTo(const Redirect& r, std::ostream* os)
{
    *os << r.name;
}

// The int picks the row of kRedirectReceivers, so each case starts its own pair of simulators on
// its own addresses.
class UserCommandRedirect : public ::testing::TestWithParam<std::tuple<int, Redirect>>
{
};

TEST_P(UserCommandRedirect, IsFollowedOverHttpAFewTimesWithoutTheLoginGoingElsewhere)
{
    const auto& [n, redirect] = GetParam();
    const QString self = QLatin1String(kRedirectReceivers[n][0]);
    const QString other = QLatin1String(kRedirectReceivers[n][1]);
    TempHome home;
    const QString log = home.file(QStringLiteral("requests.log"));
    // The other host has the same account: only a login it is not given makes it refuse.
    const BoxSim otherBox(other, BoxSim::scenario("demo"),
                          {QStringLiteral("--ftp-port"), QStringLiteral("0")});
    // Only the shutdown path is redirected; the log records what this receiver is asked, and the
    // success case reads it.
    const BoxSim box(self, BoxSim::scenario("demo"),
                     {QStringLiteral("--ftp-port"), QStringLiteral("0"), QStringLiteral("--log"), log,
                      QStringLiteral("--redirect"), QStringLiteral("/cgi-bin/admin?command=shutdown"),
                      redirect.location(self, other)});
    ASSERT_RECEIVER(box.ready() && otherBox.ready());

    BoxWorker worker;
    // The address is read through a lambda holding its own copy of self.
    UserCommands commands(worker, [self = self] { return receiverAt(self); });
    QStringList failures;
    QObject::connect(&commands, &UserCommands::failed, [&failures](const QString& f) { failures << f; });
    commands.run(QStringLiteral("Shutdown Box"), QStringLiteral("cgi-bin/admin?command=shutdown"));
    // A case with a failure must report it; the first failure must contain the expected words.
    if (redirect.failure) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 10000));
        EXPECT_TRUE(failures.front().contains(QLatin1String(redirect.failure)))
            << failures.front().toStdString();
    } else {
        // Seeing "restart" in the log shows the redirect was followed back to the same receiver;
        // the 300 ms after it let a late failure still be caught.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return home.read(QStringLiteral("requests.log")).contains("restart"); }, 10000));
        QTest::qWait(300);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    }
}

// The name in each Redirect becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Receiver, UserCommandRedirect,
    ::testing::Values(
        std::tuple{0, Redirect{"ToTheSameReceiver",
                               [](const QString&, const QString&) {
                                   return QStringLiteral("/cgi-bin/admin?command=restart");
                               },
                               nullptr}},
        std::tuple{
            1, Redirect{"ToAnotherHost",
                        [](const QString&, const QString& other) {
                            // An absolute location on another host, where the login is refused.
                            return QStringLiteral("http://%1:80/cgi-bin/admin?command=restart").arg(other);
                        },
                        "refused the login"}},
        std::tuple{2,
                   Redirect{"InALoop",
                            [](const QString& self, const QString&) {
                                // Pointing back at the same shutdown path redirects again on every
                                // request, so only the redirect limit ends it.
                                return QStringLiteral("http://%1/cgi-bin/admin?command=shutdown").arg(self);
                            },
                            "redirected more than 5 times"}},
        std::tuple{3, Redirect{"ToFtp",
                               [](const QString& self, const QString&) {
                                   // A location whose scheme the command refuses to follow.
                                   return QStringLiteral("ftp://root:dreambox@%1/hdd").arg(self);
                               },
                               "neither HTTP nor HTTPS"}}),
    [](const auto& info) { return std::string(std::get<1>(info.param).name); });

// A target that takes a command and never answers it holds the receiver's next request for no
// longer than the command's own time limit, and not at all once the user zaps.
TEST(UserCommandHanging, HoldsTheReceiversNextRequestNoLongerThanItsTimeLimitOrAZap)
{
    const QString address = QLatin1String(loopback("UserCommand.Hanging"));
    TempHome home;
    // Every /cgi-bin/admin request is left unanswered, and every request the receiver gets is
    // logged to "log".
    const BoxSim box(address, BoxSim::scenario("demo"),
                     {QStringLiteral("--ftp-port"), QStringLiteral("0"), QStringLiteral("--hang"),
                      QStringLiteral("/cgi-bin/admin"), QStringLiteral("--log"),
                      home.file(QStringLiteral("log"))});
    ASSERT_RECEIVER(box.ready());
    // The one worker serves both rounds and each round's next request, so a command still held
    // would delay them.
    BoxWorker worker; // its own transfer time-out is far longer than the command's limit
    // The first round ends the command as a zap does, the second leaves it to its time limit.
    for (const bool zap : {true, false}) {
        // The last argument, 1000, is the limit that the 2000 ms bound below allows for.
        UserCommands commands(
            worker, [address] { return receiverAt(address); }, nullptr, ReceiverFamily::enigma1(), 1000);
        QStringList failures;
        QObject::connect(&commands, &UserCommands::failed, [&failures](const QString& f) { failures << f; });
        commands.run(QStringLiteral("Shutdown Box"), QStringLiteral("cgi-bin/admin?command=shutdown"));
        // The log is kept across rounds, so the count is cumulative: one admin request after the
        // first round, two after the second.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return home.read(QStringLiteral("log")).count("admin") == (zap ? 1 : 2); }, 10000));
        if (zap)
            commands.cancel(); // what the user's zap does
        // A second client on the same worker: its version request is the receiver's next request
        // that the hanging command could hold.
        BoxApi next(worker, [address] { return receiverAt(address); });
        QElapsedTimer clock;
        clock.start();
        bool answered = false;
        next.version([&answered](const BoxReply& reply) { answered = reply.ok(); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000)) << (zap ? "zap" : "time limit");
        // Cancelled, the next request goes out at once; otherwise it must wait no more than about
        // the limit.
        EXPECT_LT(clock.elapsed(), zap ? 500 : 2000);
        // A cancelled command reports nothing, and one that runs out of time reports exactly one
        // failure.
        EXPECT_EQ(failures.size(), zap ? 0 : 1);
    }
}

} // namespace
