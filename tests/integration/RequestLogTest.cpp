// What the receiver is asked, request by request, for a zap, a channel list download, a recording
// and a disk listing: the simulator's log of each must stay byte for byte the one recorded under
// tests/data/requests/ whatever is reshaped inside the program.
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"
#include "../support/TreeClicks.h"

#include <QAction>
#include <QDir>
#include <QtTest/QTest>

namespace {

QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(TEST_DATA "/requests/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no golden log)");
}

// The logs are compared as they are: nothing in them depends on timing. The simulator answers "no
// map" to exactly the first map poll after a zap, a poll or guide request never goes out while the
// last one is unanswered, and each action waits for its last reply before the log is read. On a
// mismatch the log as it came is left in the test's artifacts, so a change shows line by line.
::testing::AssertionResult sameRequests(const char* name, const QByteArray& log)
{
    if (log == golden(name))
        return ::testing::AssertionSuccess();
    QDir().mkpath(QStringLiteral(TEST_ARTIFACTS));
    QFile out(QStringLiteral(TEST_ARTIFACTS "/") + QLatin1String(name));
    if (out.open(QIODevice::WriteOnly))
        out.write(log);
    return ::testing::AssertionFailure() << name << " differs; the receiver was asked:\n" << log.constData();
}

class RequestLog : public LiveWindow
{
protected:
    void playUntilTheGuideShows(const QString& channel)
    {
        play(channel);
        ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->windowTitle().contains(u'('); }, 10000));
    }
    bool askedFor(const char* request, int times) const
    {
        return QTest::qWaitFor([&] { return requests().count(request) >= times; }, 10000);
    }
    // Long enough for one more tick of every poll timer: a request that should not go out does.
    static void quietSpell() { QTest::qWait(1500); }
    void expand(const char* folder)
    {
        auto* tree = find<QTreeView>("TreeView2");
        ASSERT_TRUE(QTest::qWaitFor([&] { return findNode(tree, QLatin1String(folder)).isValid(); }, 10000))
            << folder;
        play(QLatin1String(folder));
    }
};

TEST_F(RequestLog, AZapAsksWhatItAlwaysAsked)
{
    ASSERT_RECEIVER(startBox(loopback("RequestLog.Zap")));
    open();
    playUntilTheGuideShows(QStringLiteral("Demo TV 1"));
    quietSpell();
    EXPECT_TRUE(sameRequests("zap.log", requests()));
}

TEST_F(RequestLog, ARecordingAsksWhatItAlwaysAsked)
{
    ASSERT_RECEIVER(startBox(loopback("RequestLog.Recording")));
    open("[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n");
    playUntilTheGuideShows(QStringLiteral("Demo TV 1"));
    find<QAction>("upreset(0)")->trigger();
    find<QAction>("strstart")->trigger();
    const QString temporary = home.file(QStringLiteral("zotmpout.out"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(temporary).size() > 64 * 1024; }, 20000));
    // Starting and stopping the output each restart the player, which asks for the map and the
    // guide again: each step waits for the guide request of the last.
    ASSERT_TRUE(askedFor("getEIT", 2)) << requests().constData();
    find<QAction>("strstop")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(temporary); }, 10000));
    ASSERT_TRUE(askedFor("getEIT", 3)) << requests().constData();
    quietSpell();
    EXPECT_TRUE(sameRequests("recording.log", requests()));
}

TEST_F(RequestLog, ADiskListingAsksWhatItAlwaysAsked)
{
    ASSERT_RECEIVER(startBox(loopback("RequestLog.DiskListing")));
    open();
    play(QStringLiteral("Dreambox"));
    expand("hdd");
    expand("movie");
    auto* tree = find<QTreeView>("TreeView2");
    ASSERT_TRUE(
        QTest::qWaitFor([tree] { return findNode(tree, QStringLiteral("old films")).isValid(); }, 10000));
    quietSpell();
    EXPECT_TRUE(sameRequests("disk-listing.log", requests()));
}

struct Download
{
    const char* name;
    const char* golden;
    const char* address;
    QByteArray settings;
    QStringList arguments;
};

void PrintTo(const Download& d, std::ostream* os)
{
    *os << d.name;
}

class RequestLogOfDownload : public ::testing::TestWithParam<Download>
{
};

TEST_P(RequestLogOfDownload, AsksWhatItAlwaysAsked)
{
    const Download& d = GetParam();
    TempHome home;
    const QString log = home.file(QStringLiteral("requests.log"));
    BoxSim box(QLatin1String(d.address), BoxSim::scenario("demo"),
               {QStringLiteral("--ftp-port"), QStringLiteral("0"), QStringLiteral("--log"), log});
    ASSERT_RECEIVER(box.ready());
    home.write(QStringLiteral("orvane.ini"), box.ini() + d.settings);
    ChildProcess orvane(QStringLiteral(ORVANE_PATH), QStringList{QStringLiteral("--home"), home.path(),
                                                                 QStringLiteral("--update-channels")} +
                                                         d.arguments);
    ASSERT_TRUE(orvane.waitForFinished(60000));
    ASSERT_EQ(orvane.exitCode(), 0) << orvane.err().constData();
    EXPECT_TRUE(sameRequests(d.golden, home.read(QStringLiteral("requests.log"))));
}

INSTANTIATE_TEST_SUITE_P(
    ChannelUpdate, RequestLogOfDownload,
    ::testing::Values(
        Download{"UserBouquets", "download-user-bouquets.log", loopback("RequestLog.UserBouquets"), {}, {}},
        Download{"Everything",
                 "download-everything.log",
                 loopback("RequestLog.Everything"),
                 "[Media]\r\ns_showrecordings=1\r\n",
                 {QStringLiteral("--everything")}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
