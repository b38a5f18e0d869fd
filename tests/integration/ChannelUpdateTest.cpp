// Downloading the channel list from a simulated receiver with `orvane --update-channels`.
#include "../support/BoxSim.h"
#include "../support/FullDisk.h"
#include "../support/LoopbackAddresses.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"

#include <QDir>
#include <QFile>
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

Update update(const QString& home, const QStringList& extra = {})
{
    ChildProcess orvane(QStringLiteral(ORVANE_PATH),
                        QStringList{QStringLiteral("--home"), home, QStringLiteral("--update-channels")} +
                            extra);
    orvane.waitForFinished(60000);
    return {orvane.exitCode(), orvane.out(), orvane.err()};
}

BoxSim receiver(const char* address, const QStringList& extra = {})
{
    return BoxSim(QLatin1String(address), BoxSim::scenario("demo"),
                  QStringList{QStringLiteral("--ftp-port"), QStringLiteral("0")} + extra);
}

TEST(ChannelUpdate, UserBouquetsGiveTheExpectedFile)
{
    BoxSim box = receiver(loopback("ChannelUpdate.UserBouquets"));
    ASSERT_RECEIVER(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini());
    const Update run = update(home.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out,
              QByteArray("Getting TV Data\nGetting Radio Data\nGetting File Data\nFinished: 15 channels\n"));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected("user-bouquets.txt"));
}

TEST(ChannelUpdate, EverythingWithRecordingsGivesTheExpectedFile)
{
    BoxSim box = receiver(loopback("ChannelUpdate.Everything"));
    ASSERT_RECEIVER(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini() + "[Media]\r\ns_showrecordings=1\r\n");
    const Update run = update(home.path(), {QStringLiteral("--everything")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("Getting Everything Else\n"));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected("everything-with-recordings.txt"));
}

TEST(ChannelUpdate, AnyCharacterMayBeInThePassword)
{
    BoxSim box = receiver(loopback("ChannelUpdate.AnyPassword"),
                          {QStringLiteral("--password"), QStringLiteral("p#s/s?w%41@x")});
    ASSERT_RECEIVER(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini("p#s/s?w%41@x"));
    const Update run = update(home.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected("user-bouquets.txt"));
}

struct Failure
{
    const char* name;
    const char* address;
    QStringList receiver;
    QByteArray password;
    const char* why;
};

void PrintTo(const Failure& f, std::ostream* os)
{
    *os << f.name;
}

class ChannelUpdateFailure : public ::testing::TestWithParam<Failure>
{
};

TEST_P(ChannelUpdateFailure, LeavesThePreviousListAndSaysWhy)
{
    const Failure& f = GetParam();
    BoxSim box = receiver(f.address, f.receiver);
    ASSERT_RECEIVER(box.ready());
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), box.ini(f.password));
    home.write(QStringLiteral("channels.txt"), "%%%Kept\r\n");
    const Update run = update(home.path());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(
        run.err.startsWith("There was a problem connecting to your box, please check your settings\n"));
    EXPECT_TRUE(run.err.contains(f.why)) << run.err.constData();
    EXPECT_FALSE((run.out + run.err).contains("wrong-secret"));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray("%%%Kept\r\n"));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("channels.txt"), QStringLiteral("orvane.ini")}));
}

INSTANTIATE_TEST_SUITE_P(
    Receiver, ChannelUpdateFailure,
    ::testing::Values(Failure{"Interrupted",
                              loopback("ChannelUpdate.Interrupted"),
                              {QStringLiteral("--stop-after"), QStringLiteral("3")},
                              "dreambox",
                              "did not answer"},
                      Failure{"WrongPassword",
                              loopback("ChannelUpdate.WrongPassword"),
                              {},
                              "wrong-secret",
                              "refused the login"},
                      Failure{"ServerErrorOnABouquet",
                              loopback("ChannelUpdate.ServerError"),
                              {QStringLiteral("--fail"),
                               QStringLiteral("/cgi-bin/getServices?ref=4097:7:0:1a2b3:0:0:0:0:0:0:/var/"
                                              "tuxbox/config/enigma/userbouquet.1a2b3.tv=500")},
                              "dreambox",
                              "HTTP status 500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelUpdate, AnUnreachableReceiverExitsWithoutWriting)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), "[Connection]\r\ns_ip=no-such-host\r\n");
    const Update run = update(home.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("inet_addr: bad IP format"));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("channels.txt"))));
}

TEST(ChannelUpdate, AFullDiskLeavesThePreviousListAndSaysSo)
{
    BoxSim box = receiver(loopback("ChannelUpdate.FullDisk"));
    ASSERT_RECEIVER(box.ready());
    FullDisk disk;
    for (const auto& [name, content] :
         {std::pair{"orvane.ini", box.ini()}, std::pair{"channels.txt", QByteArray("%%%Kept\r\n")}}) {
        QFile file(disk.file(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    disk.fill();
    const Update run = update(disk.path());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("could not be written")) << run.err.constData();
    EXPECT_FALSE(run.err.contains("problem connecting")) << run.err.constData(); // the receiver was fine
    EXPECT_FALSE(run.out.contains("Finished"));
    QFile list(disk.file(QStringLiteral("channels.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), QByteArray("%%%Kept\r\n"));
}

// The simulated receivers of the tests below, one each.
constexpr const char* kNotAListReceivers[] = {loopback("ChannelUpdate.NotAList.HtmlPage"),
                                              loopback("ChannelUpdate.NotAList.JunkLines")};

struct NotAList
{
    const char* name;
    QByteArray page;
};

void PrintTo(const NotAList& n, std::ostream* os)
{
    *os << n.name;
}

class ChannelUpdateNotAList : public ::testing::TestWithParam<std::tuple<int, NotAList>>
{
};

TEST_P(ChannelUpdateNotAList, AnotherServersAnswerLeavesThePreviousListAndSaysSo)
{
    const auto& [n, answer] = GetParam();
    TempHome home;
    home.write(QStringLiteral("page"), answer.page);
    BoxSim box =
        receiver(kNotAListReceivers[n], {QStringLiteral("--page"), QStringLiteral("/cgi-bin/getServices=") +
                                                                       home.file(QStringLiteral("page"))});
    ASSERT_RECEIVER(box.ready());
    home.write(QStringLiteral("orvane.ini"), box.ini());
    home.write(QStringLiteral("channels.txt"), "%%%Kept\r\n");
    const Update run = update(home.path());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, QByteArray("The receiver's answer was not a channel list.\n"));
    EXPECT_FALSE(run.out.contains("Finished"));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray("%%%Kept\r\n"));
}

QByteArray junkLines()
{
    QByteArray junk;
    for (int i = 0; i < 100000; ++i)
        junk += "x;" + QByteArray::number(i) + ";y\n";
    return junk;
}

INSTANTIATE_TEST_SUITE_P(
    Receiver, ChannelUpdateNotAList,
    ::testing::Values(std::tuple{0, NotAList{"HtmlPage",
                                             "<!DOCTYPE html>\n<html><head><title>Router</title></head>\n"
                                             "<body><p>Welcome&nbsp;home; log in</p></body></html>\n"}},
                      std::tuple{1, NotAList{"JunkLines", junkLines()}}),
    [](const auto& info) { return std::string(std::get<1>(info.param).name); });

} // namespace
