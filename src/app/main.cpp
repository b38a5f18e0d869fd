// Orvane: desktop client for a satellite receiver on the local network.

#include "Version.h"
#include "app/ChannelUpdateCommand.h"
#include "app/ConnectionCheckCommand.h"
#include "core/system/ProgramFolder.h"
#include "gui/common/WidgetDialogs.h"
#include "gui/main/MainWindow.h"
#include "gui/main/NowPlayingFeed.h"
#include "platform/BoxWorker.h"
#include "platform/DetachedProcess.h"
#include "platform/MprisService.h"
#include "platform/ScreenSaverInhibitor.h"
#include "platform/SystemClock.h"
#include "platform/VlcPlayer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <sys/prctl.h>

namespace {

struct Options
{
    QString home;
    QString screenshot;
    int screenshotAfterMs = 0;
    bool updateChannels = false;
    bool everything = false;
    bool checkConnection = false;
};

// Help, version, the channel list download and the connection check need no window, and so no
// display.
bool runsWithoutWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--update-channels", "--check-connection", "--help", "-h", "-?",
                                   "--help-all", "--version", "-v"})
            if (qstrcmp(argv[i], option) == 0)
                return true;
    return false;
}

Options parseOptions(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Desktop client for a satellite receiver."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Folder of orvane.ini, language.ini and channels.txt "
                                                 "(also ORVANE_HOME)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window to FILE and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption after(
        QStringLiteral("after"), QStringLiteral("Milliseconds to wait before the screenshot (default 3000)."),
        QStringLiteral("MS"), QStringLiteral("3000"));
    const QCommandLineOption update(QStringLiteral("update-channels"),
                                    QStringLiteral("Download the channel list from the receiver and exit."));
    const QCommandLineOption everything(QStringLiteral("everything"),
                                        QStringLiteral("With --update-channels: the satellites' lists too."));
    const QCommandLineOption check(
        QStringLiteral("check-connection"),
        QStringLiteral("Check the connection to the receiver, line by line, and exit "
                       "(1 when a line failed)."));
    parser.addOptions({home, screenshot, after, update, everything, check});
    parser.process(app);
    return {parser.value(home),   parser.value(screenshot), parser.value(after).toInt(),
            parser.isSet(update), parser.isSet(everything), parser.isSet(check)};
}

// The installation's share folder, found from the program's own place (bin/../share).
QString dataFolder()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/" ORVANE_DATA_FROM_BIN))
        .absolutePath();
}

// The icon of the desktop's theme, else the one installed beside the program.
QIcon programIcon()
{
    return QIcon::fromTheme(QStringLiteral("orvane"),
                            QIcon(dataFolder() + QStringLiteral("/icons/hicolor/scalable/apps/orvane.svg")));
}

Installation installation(const Options& options)
{
    FolderChoice choice;
    choice.homeOption = options.home;
    choice.homeEnvironment = qEnvironmentVariable("ORVANE_HOME");
    choice.programFolder = QCoreApplication::applicationDirPath();
    choice.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    choice.userHome = QDir::homePath();
    choice.videosFolder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    choice.dataFolder = dataFolder() + QStringLiteral("/orvane");
    choice.uiLanguages = QLocale::system().uiLanguages();
    const Installation found = resolveInstallation(choice);
    QDir().mkpath(found.settingsFolder);
    return found;
}

// The screen area of the window, so the picture the player draws is in it too.
void saveScreenshot(QWidget& window, const QString& file)
{
    const QRect area = window.frameGeometry();
    QPixmap picture;
    if (QScreen* screen = window.screen())
        picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (picture.isNull())
        picture = window.grab();
    picture.save(file, "PNG");
}

// What ends the start: on the terminal, and in a message box titled "Error" where someone can see
// one (not on the screenless platforms of scripts and tests).
int startFailed(const std::exception& error)
{
    const QString text =
        QStringLiteral("1: Error in Main().  Error Description: ") + QString::fromLocal8Bit(error.what());
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QStringLiteral("Error"), text);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef NDEBUG
    // The receiver's password is in this process's memory: no core file is written of it, and no
    // other process of the user may read it. Debug builds keep their core files.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));
    if (runsWithoutWindow(argc, argv)) {
        const QCoreApplication app(argc, argv);
        const Options options = parseOptions(app);
        BoxWorker transport;
        if (options.checkConnection)
            return runConnectionCheck(installation(options), transport, transport);
        return runChannelUpdate(installation(options), options.everything, transport);
    }

    VlcPlayer::prepareProcess();
    const QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
    QApplication::setWindowIcon(programIcon());
    const Options options = parseOptions(app);
    BoxWorker transport;
    const SystemClock clock;
    WidgetDialogs dialogs;
    DetachedProcess launcher;
    std::unique_ptr<VlcPlayer> player;
    try {
        player = std::make_unique<VlcPlayer>();
    } catch (const std::exception& error) {
        return startFailed(error);
    }
    MainWindow window({transport, transport, *player, clock, dialogs, launcher, installation(options)});
    dialogs.setOwner(&window);
    player->setSurface(window.playerSurface());
    if (!window.askForReceiverAtFirstStart())
        return 0;
    // The desktop's media controls and screensaver, where there is a session bus.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const MprisService mpris(window.nowPlaying().mpris(), bus);
    const ScreenSaverInhibitor screenSaver(window.nowPlaying().screenSaver(), bus);
    window.load();
    window.show();

    if (!options.screenshot.isEmpty()) {
        QTimer::singleShot(options.screenshotAfterMs, &window, [&window, &options] {
            saveScreenshot(window, options.screenshot);
            window.close();
        });
    }
    return QApplication::exec();
}
