#include "core/output/OutputController.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsStore.h"

#include "../../fakes/Fakes.h"
#include "../../support/FullDisk.h"
#include "../../support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {

class Output : public ::testing::Test
{
protected:
    TempHome home;
    FakePlayer player;
    FakeClock clock;
    StatusTexts texts;
    SettingsModel settings{SettingsStore(QString(), {home.path(), home.path(), {}}).defaults()};
    OutputController output{settings, player, clock, texts};
    QStringList restarts;
    QList<int> switches;
    std::vector<std::pair<QString, bool>> status;

    void SetUp() override
    {
        QObject::connect(&output, &OutputController::restartPlayback,
                         [this](const QString& t) { restarts << t; });
        QObject::connect(&output, &OutputController::switchRequested, [this](int n) { switches << n; });
        QObject::connect(&output, &OutputController::statusShown,
                         [this](const QString& t, bool on) { status.emplace_back(t, on); });
    }
    void writeTemporary(qint64 bytes) { home.write(QStringLiteral("zotmpout.out"), QByteArray(bytes, 'x')); }
};

TEST_F(Output, StartAndStopChangeTheStateAndRestartThePlayer)
{
    output.start();
    EXPECT_EQ(output.state(), OutputController::State::Unavailable); // not before the first zap
    output.channelZapped();
    EXPECT_EQ(output.state(), OutputController::State::Idle);
    output.start();
    EXPECT_EQ(output.state(), OutputController::State::Outputting);
    output.channelZapped(); // a zap keeps a running output
    EXPECT_TRUE(output.running());
    output.stop();
    EXPECT_EQ(output.state(), OutputController::State::Idle);
    EXPECT_EQ(restarts, (QStringList{QStringLiteral("Starting Stream Output"),
                                     QStringLiteral("Stopping Stream Output")}));
    EXPECT_TRUE(output.moving());
}

TEST_F(Output, APresetIsTheOutputStringOfTheNextStart)
{
    output.choosePreset(2);
    EXPECT_EQ(output.activePreset(), 2);
    EXPECT_EQ(settings.value().outputString, settings.value().presetStrings[2]);
    output.choosePreset(7);
    EXPECT_EQ(output.activePreset(), 2);
}

TEST_F(Output, TheWatcherShowsTheSizeInKilobytesAndBlinks)
{
    output.outputStarted(home.file(QStringLiteral("News 9-5-7.ts")), QStringLiteral("News"));
    writeTemporary(1536000);
    output.watchTick();
    output.watchTick();
    writeTemporary(1000);
    output.watchTick();
    QFile::remove(output.temporaryPath());
    output.watchTick();
    ASSERT_EQ(status.size(), 4u);
    EXPECT_EQ(status[0], std::make_pair(QStringLiteral("Output: News (1,500kb)"), true));
    EXPECT_EQ(status[1], std::make_pair(QStringLiteral("Output: News (1,500kb)"), false));
    EXPECT_EQ(status[2].first, QStringLiteral("Output: News (kb)"));
    EXPECT_EQ(status[3].first, QStringLiteral("Output: News"));
}

TEST_F(Output, ASwitchRequestIsObeyedOnceAndDeleted)
{
    const QString request = home.file(QStringLiteral("switch.me"));
    IniFile(request).setValue(QStringLiteral("Switch"), QStringLiteral("index"), QStringLiteral("5"));
    output.watchTick();
    EXPECT_EQ(switches, QList<int>{5});
    EXPECT_FALSE(QFile::exists(request));
    output.watchTick();
    EXPECT_EQ(switches, QList<int>{5});
    home.write(QStringLiteral("switch.me"), "[Switch]\r\n");
    output.watchTick();
    EXPECT_EQ(switches, (QList<int>{5, 1})); // no index: the first node
}

TEST_F(Output, TheFileMovesOnlyOnceThePlayerLetGoAndNeverOverAnother)
{
    home.write(QStringLiteral("News 9-5-7.ts"), "an earlier recording");
    output.outputStarted(home.file(QStringLiteral("News 9-5-7.ts")), QStringLiteral("News"));
    writeTemporary(100);
    player.writing = true;
    EXPECT_FALSE(output.moveTemporaryFile());
    EXPECT_TRUE(output.hasTemporaryFile());
    player.writing = false;
    EXPECT_TRUE(output.moveTemporaryFile());
    EXPECT_EQ(home.read(QStringLiteral("News 9-5-7.ts")), QByteArray("an earlier recording"));
    EXPECT_EQ(home.read(QStringLiteral("News 9-5-7 (2).ts")), QByteArray(100, 'x'));
    EXPECT_TRUE(output.moveTemporaryFile()); // nothing left to move
}

TEST_F(Output, APercentNumberInTheChannelsNameStaysAsItIs)
{
    for (const char* name : {"News %1 9-5-7.ts", "%2 %1 9-5-7.ts", "100%1 %3 9-5-7"}) {
        const QString taken = QString::fromUtf8(name);
        home.write(taken, "an earlier recording");
        output.outputStarted(home.file(taken), QStringLiteral("News"));
        writeTemporary(100);
        EXPECT_TRUE(output.moveTemporaryFile());
        const QString second = taken.endsWith(QLatin1String(".ts"))
                                   ? taken.chopped(3) + QStringLiteral(" (2).ts")
                                   : taken + QStringLiteral(" (2)");
        EXPECT_EQ(home.read(second), QByteArray(100, 'x')) << name;
    }
}

TEST_F(Output, AFullDiskStopsTheOutputAndKeepsWhatWasWritten)
{
    FullDisk disk("1m");
    if (!disk.isSmallFilesystem())
        GTEST_SKIP() << "needs a small filesystem of its own, which only root may mount";
    settings.update([&disk](Settings& s) { s.outputFolder = disk.path(); });
    QString problem;
    QObject::connect(&output, &OutputController::problem, [&problem](const QString& p) { problem = p; });
    output.channelZapped();
    output.start();
    output.outputStarted(disk.file(QStringLiteral("News 9-5-7.ts")), QStringLiteral("News"));
    QFile recording(output.temporaryPath());
    ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    recording.write(QByteArray(512 * 1024, 'x'));
    recording.close();
    disk.fill();
    output.watchTick();
    EXPECT_EQ(output.state(), OutputController::State::Idle);
    EXPECT_TRUE(problem.contains(QLatin1String("is full")));
    EXPECT_TRUE(output.moveTemporaryFile());
    EXPECT_EQ(QFileInfo(disk.file(QStringLiteral("News 9-5-7.ts"))).size(), 512 * 1024);
}

// A folder that even root cannot write into: a small read-only file system of its own.
class ReadOnlyFolder
{
public:
    ReadOnlyFolder()
    {
        m_mounted =
            mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
        if (!m_mounted) // not root: permissions are enough
            QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
        QFile::setPermissions(m_dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

TEST_F(Output, ARecordingDoesNotStartIntoAFolderItCannotWriteAndSaysWhy)
{
    ReadOnlyFolder readOnly;
    FullDisk full("1m");
    full.fill();
    const struct
    {
        const char* name;
        QString folder;
        const char* why;
    } cases[] = {
        {"missing", home.file(QStringLiteral("gone")), "does not exist"},
        {"read-only", readOnly.path(), "cannot be written"},
        {"full", full.isSmallFilesystem() ? full.path() : QString(), "is full"},
    };
    for (const auto& c : cases) {
        if (c.folder.isEmpty())
            continue; // a full file system of its own needs root
        QStringList problems;
        OutputController fresh(settings, player, clock, texts);
        QObject::connect(&fresh, &OutputController::problem,
                         [&problems](const QString& p) { problems << p; });
        settings.update([&](Settings& s) { s.outputFolder = c.folder; });
        fresh.channelZapped();
        fresh.start();
        EXPECT_EQ(fresh.state(), OutputController::State::Idle) << c.name;
        ASSERT_EQ(problems.size(), 1) << c.name;
        EXPECT_TRUE(problems.front().contains(QLatin1String(c.why))) << problems.front().toStdString();
        EXPECT_TRUE(problems.front().endsWith(QLatin1String("the output was not started."))) << c.name;
    }
    // A re-stream writes no file: the folder does not matter to it.
    settings.update([&](Settings& s) { s.outputFolder = home.file(QStringLiteral("gone")); });
    output.choosePreset(3);
    output.channelZapped();
    output.start();
    EXPECT_TRUE(output.running());
}

TEST_F(Output, ARecordingThatWritesNothingStopsSaysWhyAndLeavesNoFile)
{
    const struct
    {
        const char* name;
        std::function<void()> fault;
        int ticks;
        const char* why;
    } cases[] = {
        {"no file", [] {}, OutputController::NothingWrittenTicks, "Nothing was written"},
        {"an empty file", [this] { writeTemporary(0); }, OutputController::NothingWrittenTicks,
         "Nothing was written"},
        {"the player fails", [this] { Q_EMIT player.failed(); }, 0, "could not play"},
    };
    for (const auto& c : cases) {
        QStringList problems;
        OutputController fresh(settings, player, clock, texts);
        QObject::connect(&fresh, &OutputController::problem,
                         [&problems](const QString& p) { problems << p; });
        fresh.channelZapped();
        fresh.start();
        player.play(QStringLiteral("http://127.0.0.9:31339/0"), {settings.value().outputString});
        fresh.outputStarted(home.file(QStringLiteral("News 9-5-7.ts")), QStringLiteral("News"));
        c.fault();
        for (int tick = 0; tick < c.ticks; ++tick) {
            EXPECT_TRUE(fresh.running()) << c.name << " at tick " << tick;
            fresh.watchTick();
        }
        EXPECT_EQ(fresh.state(), OutputController::State::Idle) << c.name;
        ASSERT_EQ(problems.size(), 1) << c.name;
        EXPECT_TRUE(problems.front().contains(QLatin1String(c.why))) << problems.front().toStdString();
        EXPECT_TRUE(fresh.moveTemporaryFile()) << c.name;
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList()) << c.name; // nothing named
    }
}

TEST_F(Output, ARecordingThatWritesOrWaitsForAZapIsLeftRunning)
{
    output.channelZapped();
    output.start();
    player.play(QStringLiteral("http://127.0.0.9:31339/0"), {settings.value().outputString});
    output.outputStarted(home.file(QStringLiteral("News 9-5-7.ts")), QStringLiteral("News"));
    writeTemporary(188);
    for (int tick = 0; tick < 2 * OutputController::NothingWrittenTicks; ++tick)
        output.watchTick();
    EXPECT_TRUE(output.running());
    // A zap: the player is stopped and the file gets its name until the next channel plays.
    player.clear();
    EXPECT_TRUE(output.moveTemporaryFile());
    for (int tick = 0; tick < 2 * OutputController::NothingWrittenTicks; ++tick)
        output.watchTick();
    EXPECT_TRUE(output.running());
}

TEST_F(Output, ARecordingWhoseNameDoesNotDoKeepsAPlainNameAndSaysSo)
{
    QStringList problems;
    QObject::connect(&output, &OutputController::problem, [&problems](const QString& p) { problems << p; });
    output.outputStarted(home.file(QString(300, u'x') + QStringLiteral(" 9-5-7.ts")), QStringLiteral("xxx"));
    writeTemporary(100);
    EXPECT_TRUE(output.moveTemporaryFile());
    EXPECT_EQ(home.read(QStringLiteral("Recording 9-5-7.ts")), QByteArray(100, 'x'));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.front().contains(QLatin1String("could not be named")))
        << problems.front().toStdString();
    EXPECT_FALSE(output.hasTemporaryFile());
}

} // namespace
