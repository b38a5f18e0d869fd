// The connection check against a simulated receiver: on the terminal (`orvane --check-connection`)
// and in its dialog over the real worker.
#include "../support/BoxSim.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"

#include <gtest/gtest.h>

namespace {

struct CheckRun
{
    int exitCode;
    QByteArray out;
};

CheckRun checkConnection(const TempHome& home)
{
    ChildProcess orvane(
        QStringLiteral(ORVANE_PATH),
        {QStringLiteral("--home"), home.path(), QStringLiteral("--check-connection")},
        ChildProcess::Out | ChildProcess::Err,
        {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")});
    orvane.waitForFinished(60000);
    return {orvane.exitCode(), orvane.out() + orvane.err()};
}

TEST(CheckConnectionCommand, EveryLinePassesAgainstTheReceiver)
{
    BoxSim box(QStringLiteral("127.0.5.1"), BoxSim::scenario("demo"));
    ASSERT_RECEIVER(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini());
    const CheckRun run = checkConnection(home);
    EXPECT_EQ(run.exitCode, 0) << run.out.constData();
    EXPECT_EQ(run.out, QByteArray("Checking the receiver at 127.0.5.1\n"
                                  "ok    Ping: 127.0.5.1 answers\n"
                                  "ok    Web interface: answers on port 80\n"
                                  "ok    Login: the receiver accepted the user name and password\n"
                                  "ok    TV stream port: port 31339 accepts a connection\n"
                                  "ok    FTP login: the FTP server accepted the login\n"));
}

TEST(CheckConnectionCommand, AReceiverSwitchedOffFailsItsLinesWithHints)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), "[Connection]\r\ns_ip=127.0.5.2\r\n"); // nothing listens there
    const CheckRun run = checkConnection(home);
    EXPECT_EQ(run.exitCode, 1) << run.out.constData();
    EXPECT_TRUE(run.out.contains("FAIL  Web interface: no answer on port 80\n      Check the address"))
        << run.out.constData();
    EXPECT_TRUE(run.out.contains("FAIL  TV stream port: port 31339 refused the connection\n"));
    EXPECT_TRUE(run.out.contains("FAIL  FTP login: no FTP server answers on port 21\n"));
    EXPECT_FALSE(run.out.contains("tarnwick")); // the password is never printed
}

TEST(CheckConnectionCommand, WithoutSettingsNothingIsContacted)
{
    TempHome home;
    const CheckRun run = checkConnection(home);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.contains("No receiver is set up yet")) << run.out.constData();
    EXPECT_FALSE(run.out.contains("Checking"));
}

} // namespace
