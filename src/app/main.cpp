// Orvane: desktop client for a satellite receiver on the local network.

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
};

Options parseOptions(const QApplication& app)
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
    parser.addOptions({home, screenshot, after});
    parser.process(app);
    return {parser.value(home), parser.value(screenshot), parser.value(after).toInt()};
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
    VlcPlayer::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvane"));
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));
    const Options options = parseOptions(app);

    CurlFetcher fetcher;
    IcmpPinger pinger;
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
