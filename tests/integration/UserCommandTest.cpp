// The User menu's requests with the real worker, against simulated receivers.
#include "core/box/UserCommands.h"
#include "platform/BoxWorker.h"

#include "../support/BoxSim.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The simulated receivers of this file, from 127.0.3.21 on.
constexpr int kFirstReceiver = 21;

QString receiverAddress(int n)
{
    return QStringLiteral("127.0.3.%1").arg(kFirstReceiver + n);
}

ReceiverAddress receiverAt(const QString& host)
{
    return {host, QStringLiteral("root"), QStringLiteral("dreambox"), QStringLiteral("80"), {}, {}};
}

// Where the receiver sends the Shut Down request, and what the command then reports.
struct Redirect
{
    const char* name;
    std::function<QString(const QString& self, const QString& other)> location;
    const char* failure; // nullptr: none
};

void PrintTo(const Redirect& r, std::ostream* os)
{
    *os << r.name;
}

class UserCommandRedirect : public ::testing::TestWithParam<std::tuple<int, Redirect>>
{
};

TEST_P(UserCommandRedirect, IsFollowedOverHttpAFewTimesWithoutTheLoginGoingElsewhere)
{
    const auto& [n, redirect] = GetParam();
    const QString self = receiverAddress(2 * n);
    const QString other = receiverAddress(2 * n + 1);
    TempHome home;
    const QString log = home.file(QStringLiteral("requests.log"));
    // The other host has the same account: only a login it is not given makes it refuse.
    const BoxSim otherBox(other, BoxSim::scenario("demo"),
                          {QStringLiteral("--ftp-port"), QStringLiteral("0")});
    const BoxSim box(self, BoxSim::scenario("demo"),
                     {QStringLiteral("--ftp-port"), QStringLiteral("0"), QStringLiteral("--log"), log,
                      QStringLiteral("--redirect"), QStringLiteral("/cgi-bin/admin?command=shutdown"),
                      redirect.location(self, other)});
    ASSERT_RECEIVER(box.ready() && otherBox.ready());

    BoxWorker worker;
    UserCommands commands(worker, [self = self] { return receiverAt(self); });
    QStringList failures;
    QObject::connect(&commands, &UserCommands::failed, [&failures](const QString& f) { failures << f; });
    commands.run(QStringLiteral("Shutdown Box"), QStringLiteral("cgi-bin/admin?command=shutdown"));
    if (redirect.failure) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 10000));
        EXPECT_TRUE(failures.front().contains(QLatin1String(redirect.failure)))
            << failures.front().toStdString();
    } else {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return home.read(QStringLiteral("requests.log")).contains("restart"); }, 10000));
        QTest::qWait(300);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    }
}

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
                            return QStringLiteral("http://%1:80/cgi-bin/admin?command=restart").arg(other);
                        },
                        "refused the login"}},
        std::tuple{2,
                   Redirect{"InALoop",
                            [](const QString& self, const QString&) {
                                return QStringLiteral("http://%1/cgi-bin/admin?command=shutdown").arg(self);
                            },
                            "redirected more than 5 times"}},
        std::tuple{3, Redirect{"ToFtp",
                               [](const QString& self, const QString&) {
                                   return QStringLiteral("ftp://root:dreambox@%1/hdd").arg(self);
                               },
                               "neither HTTP nor HTTPS"}}),
    [](const auto& info) { return std::string(std::get<1>(info.param).name); });

} // namespace
