#include "app/ChannelUpdateCommand.h"

#include "core/channels/ChannelListDownload.h"
#include "core/settings/SettingsStore.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

} // namespace

int runChannelUpdate(const Installation& installation, bool everything, BoxTransport& transport)
{
    const ProgramFiles files{installation.settingsFolder};
    const SettingsStore::Loaded loaded =
        SettingsStore(files.ini(), {installation.settingsFolder, installation.outputFolder, {}}).load();
    if (!loaded.readable)
        return 3; // the store has said why
    const Settings settings = loaded.settings;
    const QString noConnection =
        QStringLiteral("There was a problem connecting to your box, please check your settings");

    ChannelListDownload download(transport, [&settings] { return ReceiverAddress::of(settings); },
                                 {everything, settings.fetchesRecordings(), files.channels()});
    int exitCode = 0;
    QObject::connect(&download, &ChannelListDownload::unreachable, [&](const QString& status) {
        print(stderr, noConnection + QStringLiteral(" (") + status + u')');
        QCoreApplication::exit(2);
    });
    QObject::connect(&download, &ChannelListDownload::stepStarted,
                     [](int step) { print(stdout, QLatin1String(ChannelListDownload::StepTexts[step])); });
    QObject::connect(&download, &ChannelListDownload::failed,
                     [&](ChannelListDownload::Failure failure, const QString& problem) {
                         const bool receiver = failure == ChannelListDownload::Failure::Receiver;
                         print(stderr, receiver ? noConnection + u'\n' + problem : problem);
                         QCoreApplication::exit(3);
                     });
    QObject::connect(&download, &ChannelListDownload::finished, [](int channels) {
        print(stdout, QStringLiteral("Finished: %1 channels").arg(channels));
        QCoreApplication::exit(0);
    });
    download.start();
    exitCode = QCoreApplication::exec();
    return exitCode;
}
