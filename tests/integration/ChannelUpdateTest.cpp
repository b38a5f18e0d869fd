// Downloading the channel list from a simulated receiver with `orvane --update-channels`.
#include "../support/BoxSim.h"
#include "../support/TempHome.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QByteArray expected(const char* name)
{
    QFile file(QStringLiteral(TEST_DATA "/channels/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Update
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

Update update(const TempHome& home, const QStringList& extra = {})
{
    QProcess orvane;
    orvane.start(QStringLiteral(ORVANE_PATH),
                 QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--update-channels")} +
                     extra);
    orvane.waitForFinished(60000);
    return {orvane.exitCode(), orvane.readAllStandardOutput(), orvane.readAllStandardError()};
}

TEST(ChannelUpdate, UserBouquetsGiveTheExpectedFile)
{
    BoxSim box(QStringLiteral("127.0.0.41"), BoxSim::scenario("demo"),
               {QStringLiteral("--ftp-port"), QStringLiteral("0")});
    ASSERT_TRUE(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini());
    const Update run = update(home);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out,
              QByteArray("Getting TV Data\nGetting Radio Data\nGetting File Data\nFinished: 15 channels\n"));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected("user-bouquets.txt"));
}

TEST(ChannelUpdate, EverythingWithRecordingsGivesTheExpectedFile)
{
    BoxSim box(QStringLiteral("127.0.0.42"), BoxSim::scenario("demo"),
               {QStringLiteral("--ftp-port"), QStringLiteral("0")});
    ASSERT_TRUE(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini() + "[Media]\r\ns_showrecordings=1\r\n");
    const Update run = update(home, {QStringLiteral("--everything")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("Getting Everything Else\n"));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected("everything-with-recordings.txt"));
}

TEST(ChannelUpdate, AnInterruptedDownloadLeavesThePreviousListIntact)
{
    BoxSim box(QStringLiteral("127.0.0.43"), BoxSim::scenario("demo"),
               {QStringLiteral("--stop-after"), QStringLiteral("3"), QStringLiteral("--ftp-port"),
                QStringLiteral("0")});
    ASSERT_TRUE(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini());
    home.write(QStringLiteral("channels.txt"), expected("user-bouquets.txt"));
    const Update run = update(home);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err,
              QByteArray("There was a problem connecting to your box, please check your settings\n"));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected("user-bouquets.txt"));
}

TEST(ChannelUpdate, AWrongPasswordLeavesThePreviousListIntact)
{
    BoxSim box(QStringLiteral("127.0.0.44"), BoxSim::scenario("demo"),
               {QStringLiteral("--ftp-port"), QStringLiteral("0")});
    ASSERT_TRUE(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"),
               QByteArray(box.ini()).replace("s_pass=dreambox", "s_pass=wrong-secret"));
    home.write(QStringLiteral("channels.txt"), "%%%Kept\r\n");
    const Update run = update(home);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE((run.out + run.err).contains("wrong-secret"));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray("%%%Kept\r\n"));
}

} // namespace
