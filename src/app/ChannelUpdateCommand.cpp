#include "app/ChannelUpdateCommand.h"

#include "core/box/FamilyChoice.h"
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
    if (!loaded.readable) {
        print(stderr, QStringLiteral("%1 cannot be read: %2").arg(files.ini(), loaded.error));
        return 3;
    }
    const Settings settings = loaded.settings;
    const QString noConnection =
        QStringLiteral("There was a problem connecting to your box, please check your settings");

    const BoxApi::AddressSource address = [&settings] { return ReceiverAddress::of(settings); };
    FamilyChoice family(transport, address, [&settings] { return settings.receiverType(); });
    ChannelListDownload download(
        transport, address, {everything, settings.fetchesRecordings(), files.channels()}, nullptr, family);
    int exitCode = 0;
    QObject::connect(&download, &ChannelListDownload::unreachable, [&](const QString& status) {
        print(stderr, noConnection + QStringLiteral(" (") + status + u')');
        QCoreApplication::exit(2);
    });
    QObject::connect(&download, &ChannelListDownload::stepStarted,
                     [](int step) { print(stdout, QLatin1String(ChannelListDownload::StepTexts[step])); });
    QObject::connect(&download, &ChannelListDownload::failed, [&](const QString& problem) {
        print(stderr, noConnection + u'\n' + problem);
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
