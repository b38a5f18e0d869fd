// The program as a user starts it.
#include "../support/BoxSim.h"
#include "../support/LoopbackAddresses.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    int exitCode; // -1 when it did not exit by itself
    QByteArray output;
};

ProgramRun runOrvane(const QStringList& arguments, const QStringList& environment = {})
{
    ChildProcess orvane(QStringLiteral(ORVANE_PATH), arguments, ChildProcess::Out | ChildProcess::Err,
                        environment);
    orvane.waitForFinished(60000);
    orvane.kill();
    return {orvane.exitCode(), orvane.out() + orvane.err()};
}

TEST(Program, TellsItsVersionAndOptionsWithoutADisplay)
{
    const QStringList headless = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                  QStringLiteral("QT_QPA_PLATFORM")};
    const ProgramRun version = runOrvane({QStringLiteral("--version")}, headless);
    EXPECT_EQ(version.exitCode, 0) << version.output.constData();
    EXPECT_TRUE(version.output.contains("0.1.3"));
    const ProgramRun help = runOrvane({QStringLiteral("--help")}, headless);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.contains("--home"));
    EXPECT_TRUE(help.output.contains("--screenshot"));
}

TEST(Program, APlayerThatCannotStartEndsTheStartWithItsMessage)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"),
               QByteArray("[Connection]\r\ns_ip=") + loopback("Program.NoPlayer") + "\r\n");
    const ProgramRun run = runOrvane({QStringLiteral("--home"), home.path()},
                                     {QStringLiteral("ORVANE_VLC_ARGS=--no-such-libvlc-option")});
    EXPECT_EQ(run.exitCode, 1); // an exit of its own, no abort
    EXPECT_TRUE(run.output.contains(
        "1: Error in Main().  Error Description: The video library libVLC could not start."))
        << run.output.constData();
}

TEST(Program, OpensSavesAScreenshotAndNeverPrintsThePassword)
{
    BoxSim box(QLatin1String(loopback("Program.Screenshot")), BoxSim::scenario("demo"),
               {QStringLiteral("--ftp-port"), QStringLiteral("0")});
    ASSERT_RECEIVER(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini() + "[General]\r\ns_saveonexit=True\r\n");
    const QString picture = home.file(QStringLiteral("shot.png"));

    const ProgramRun run = runOrvane({QStringLiteral("--home"), home.path(), QStringLiteral("--screenshot"),
                                      picture, QStringLiteral("--after"), QStringLiteral("300")});
    EXPECT_EQ(run.exitCode, 0) << run.output.constData();
    EXPECT_FALSE(run.output.contains("dreambox"));
    const QImage shot(picture);
    // The window is 11475 x 6960 twips; the picture includes whatever frame the platform draws.
    EXPECT_GE(shot.width(), 11475 / 15);
    EXPECT_LT(shot.width(), 11475 / 15 + 20);
    EXPECT_GE(shot.height(), 6960 / 15);
    EXPECT_LT(shot.height(), 6960 / 15 + 40);
    EXPECT_TRUE(home.read(QStringLiteral("orvane.ini")).contains("s_screenwidth=11475"));
}

} // namespace
