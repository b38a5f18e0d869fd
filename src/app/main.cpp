// Orvane: desktop client for a satellite receiver on the local network.

#include "ChannelUpdateCommand.h"
#include "CurlFetcher.h"
#include "IcmpPinger.h"
#include "SystemClock.h"
#include "VlcPlayer.h"
#include "app/ProgramFolder.h"
#include "main/Orvane.h"
#include "main/WidgetPrompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <exception>

namespace {

struct Options
{
    QString home;
    QString screenshot;
    int screenshotAfterMs = 0;
    bool updateChannels = false;
    bool everything = false;
};

// Downloading the channel list needs no window, and so no display.
bool runsWithoutWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--update-channels") == 0)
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
    parser.addOptions({home, screenshot, after, update, everything});
    parser.process(app);
    return {parser.value(home), parser.value(screenshot), parser.value(after).toInt(), parser.isSet(update),
            parser.isSet(everything)};
}

QString programFolder(const Options& options)
{
    ProgramFolderChoice choice;
    choice.homeOption = options.home;
    choice.homeEnvironment = qEnvironmentVariable("ORVANE_HOME");
    choice.programFolder = QCoreApplication::applicationDirPath();
    choice.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    choice.userHome = QDir::homePath();
    const QString folder = resolveProgramFolder(choice);
    QDir().mkpath(folder);
    return folder;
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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));
    CurlFetcher fetcher;
    IcmpPinger pinger;
    if (runsWithoutWindow(argc, argv)) {
        QCoreApplication app(argc, argv);
        const Options options = parseOptions(app);
        return runChannelUpdate(ProgramFiles{programFolder(options)}, options.everything, fetcher, pinger);
    }

    VlcPlayer::prepareProcess();
    QApplication app(argc, argv);
    const Options options = parseOptions(app);
    SystemClock clock;
    WidgetPrompts prompts;
    Orvane window(ProgramFiles{programFolder(options)},
                  OrvaneServices{fetcher, pinger, clock, prompts,
                                 [](unsigned long surface) { return std::make_unique<VlcPlayer>(surface); }});
    prompts.setOwner(&window);
    static_cast<VlcPlayer&>(window.player()).setFullscreenHandler([&window] { window.toggleFullscreen(); });
    try {
        window.Form_Load();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QStringLiteral("1: Error in Main().  Error Description: ") +
                                  QString::fromLocal8Bit(error.what()));
        return 1;
    }
    window.show();

    if (!options.screenshot.isEmpty()) {
        QTimer::singleShot(options.screenshotAfterMs, &window, [&window, &options] {
            saveScreenshot(window, options.screenshot);
            window.close();
        });
    }
    return QApplication::exec();
}
