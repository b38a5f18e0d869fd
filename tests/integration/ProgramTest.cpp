// The program as a user starts it.
#include "../support/BoxSim.h"
#include "../support/LoopbackAddresses.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"

#include <QDir>
#include <QImage>
#include <QtTest/QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

struct ProgramRun
{
    // Filled in by runOrvane, which kills the program once the wait ends.
    int exitCode; // -1 when it did not exit by itself
    QByteArray output;
};

// Waits up to sixty seconds and then kills whatever is still running. The returned output is
// stdout followed by stderr, not interleaved.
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
    // The three display variable names are passed as the environment, and version and help must
    // still succeed with them.
    const ProgramRun version = runOrvane({QStringLiteral("--version")}, headless);
    EXPECT_EQ(version.exitCode, 0) << version.output.constData();
    EXPECT_TRUE(version.output.contains("0.1.3"));
    const ProgramRun help = runOrvane({QStringLiteral("--help")}, headless);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.contains("--home"));
    EXPECT_TRUE(help.output.contains("--screenshot"));
}

// An option the video library does not know makes the player's start fail. The program must then
// end with its own error message rather than crash.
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

// Starts the program against a simulated receiver, saves a screenshot after 300 and has the
// settings saved on exit. The output must not contain the password, and the picture must be the
// window's size.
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
    // The printed output is searched for the password text that the settings carry.
    EXPECT_FALSE(run.output.contains("dreambox"));
    const QImage shot(picture);
    // The window is 11475 x 6960 twips; the picture includes whatever frame the platform draws.
    EXPECT_GE(shot.width(), 11475 / 15);
    EXPECT_LT(shot.width(), 11475 / 15 + 20);
    EXPECT_GE(shot.height(), 6960 / 15);
    EXPECT_LT(shot.height(), 6960 / 15 + 40);
    // s_saveonexit=True makes the program write its width back into the ini file, in twips.
    EXPECT_TRUE(home.read(QStringLiteral("orvane.ini")).contains("s_screenwidth=11475"));
}

// Runs the program with the current folder and core file limit given, as a shell would.
class CoreFileSetting
{
public:
    // Saves the current limit and folder before changing them. set() is true only if the limit was
    // set, is above zero, and the folder change worked.
    CoreFileSetting(const QString& folder, rlim_t bytes) : m_folder(QDir::currentPath())
    {
        getrlimit(RLIMIT_CORE, &m_limit);
        rlimit wanted = m_limit;
        // The soft limit may not exceed the hard limit, so it is capped. With a hard limit of 0
        // the result is 0, and set() reports false.
        wanted.rlim_cur = std::min(bytes, m_limit.rlim_max);
        // The && chain stops early, so the folder is not changed when the limit could not be set.
        m_set = setrlimit(RLIMIT_CORE, &wanted) == 0 && wanted.rlim_cur > 0 && QDir::setCurrent(folder);
    }
    // Restores both values regardless of set(), writing back what the constructor read.
    ~CoreFileSetting()
    {
        setrlimit(RLIMIT_CORE, &m_limit);
        QDir::setCurrent(m_folder);
    }
    // Not copyable, since two copies would each restore the limit and folder on destruction.
    CoreFileSetting(const CoreFileSetting&) = delete;
    CoreFileSetting& operator=(const CoreFileSetting&) = delete;
    bool set() const { return m_set; }

private:
    QString m_folder;
    rlimit m_limit{};
    bool m_set = false;
};

TEST(Program, WritesNoCoreFileThatCouldHoldThePassword)
{
    QFile patternFile(QStringLiteral("/proc/sys/kernel/core_pattern"));
    const QByteArray pattern =
        patternFile.open(QIODevice::ReadOnly) ? patternFile.readAll().trimmed() : QByteArray();
    // A pipe hands core files to a program and a slash writes them to a fixed path. In either
    // case, and when the setting is empty, no core file would land in crashFolder for the check
    // below.
    if (pattern.isEmpty() || pattern.startsWith('|') || pattern.contains('/'))
        GTEST_SKIP() << "needs core files written into the crashing program's folder; core_pattern is \""
                     << pattern.constData() << '"';
    TempHome home;
    const QString log = home.file(QStringLiteral("requests.log"));
    // The hang on getServices holds the program in the middle of a request, and the log lets the
    // test see when that request has arrived.
    BoxSim box(QLatin1String(loopback("Program.CoreFile")), BoxSim::scenario("demo"),
               {QStringLiteral("--ftp-port"), QStringLiteral("0"), QStringLiteral("--password"),
                QStringLiteral("core-secret-8Jq2"), QStringLiteral("--hang"),
                QStringLiteral("/cgi-bin/getServices"), QStringLiteral("--log"), log});
    ASSERT_RECEIVER(box.ready());
    home.write(QStringLiteral("orvane.ini"), box.ini("core-secret-8Jq2"));
    TempHome crashFolder;
    std::unique_ptr<ChildProcess> orvane;
    {
        // 512 << 20 is 536870912 bytes, 512 MiB. The program is started inside this block so it
        // inherits both the core limit and the working folder. Both are restored when the block
        // ends, before the waiting starts.
        const CoreFileSetting cores(crashFolder.path(), rlim_t(512) << 20);
        if (!cores.set())
            GTEST_SKIP() << "core files cannot be allowed here";
        orvane = std::make_unique<ChildProcess>(
            QStringLiteral(ORVANE_PATH),
            QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--update-channels")});
    }
    // The password is in its memory once it has asked for the first list.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return home.read(QStringLiteral("requests.log")).contains("getServices"); }, 20000));
    // SIGABRT's default action writes a core file, so an empty crash folder afterwards means none
    // was written.
    orvane->sendSignal(SIGABRT);
    ASSERT_TRUE(orvane->waitForFinished(60000));
    EXPECT_EQ(QDir(crashFolder.path()).entryList(QDir::Files), QStringList());
}

} // namespace
