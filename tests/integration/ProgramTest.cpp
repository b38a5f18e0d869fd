#include "../support/BoxSim.h"
#include "../support/TempHome.h"

#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    int exitCode;
    QByteArray output;
};

ProgramRun runOrvane(const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess orvane;
    orvane.setProcessChannelMode(QProcess::MergedChannels);
    orvane.start(QStringLiteral(ORVANE_PATH), arguments);
    const bool finished = orvane.waitForFinished(timeoutMs);
    if (!finished)
        orvane.kill();
    return {finished ? orvane.exitCode() : -1, orvane.readAll()};
}

TEST(Program, TellsItsVersionAndOptions)
{
    const ProgramRun version = runOrvane({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.contains("0.1.3"));
    const ProgramRun help = runOrvane({QStringLiteral("--help")});
    EXPECT_TRUE(help.output.contains("--home"));
    EXPECT_TRUE(help.output.contains("--screenshot"));
}

TEST(Program, OpensSavesAScreenshotAndNeverPrintsThePassword)
{
    BoxSim box(QStringLiteral("127.0.0.21"), BoxSim::scenario("demo"));
    ASSERT_TRUE(box.ready());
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
