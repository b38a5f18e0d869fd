/*
 * Runs a channel list download without a window. It loads the settings through commandSettings and
 * builds a ChannelListDownload that learns the receiver's family through FamilyChoice. It then
 * runs Qt's event loop until one of the download's signals calls QCoreApplication::exit, and
 * exec() returns that code.
 */
#include "app/ChannelUpdateCommand.h"

#include "app/CommandSettings.h"
#include "core/box/FamilyChoice.h"
#include "core/channels/ChannelListDownload.h"

#include <QCoreApplication>

int runChannelUpdate(const Installation& installation, bool everything, BoxTransport& transport)
{
    const ProgramFiles files{installation.settingsFolder};
    const std::optional<Settings> found = commandSettings(installation);
    if (!found)
        return 3;
    const Settings& settings = *found;
    const QString noConnection =
        QStringLiteral("There was a problem connecting to your box, please check your settings");

    // The address is read from the settings each time a request needs it. These lambdas capture
    // settings by reference, so they hold only while this function is still inside exec().
    const BoxApi::AddressSource address = [&settings] { return ReceiverAddress::of(settings); };
    FamilyChoice family(transport, address, [&settings] { return settings.receiverType(); });
    ChannelListDownload download(
        transport, address, {everything, settings.fetchesRecordings(), files.channels()}, nullptr, family);
    int exitCode = 0;
    // An unanswered receiver prints the connection hint with the transport's status in parentheses
    // and ends with 2.
    QObject::connect(&download, &ChannelListDownload::unreachable, [&](const QString& status) {
        printLine(stderr, noConnection + QStringLiteral(" (") + status + u')');
        QCoreApplication::exit(2);
    });
    QObject::connect(&download, &ChannelListDownload::stepStarted, [](int step) {
        printLine(stdout, QLatin1String(ChannelListDownload::StepTexts[step]));
    });
    QObject::connect(&download, &ChannelListDownload::failed,
                     [&](ChannelListDownload::Failure failure, const QString& problem) {
                         // Only a receiver failure puts the connection hint above the problem
                         // text; any other failure prints the problem alone. Both end with 3.
                         const bool receiver = failure == ChannelListDownload::Failure::Receiver;
                         printLine(stderr, receiver ? noConnection + u'\n' + problem : problem);
                         QCoreApplication::exit(3);
                     });
    // Success prints the channel count, for example "Finished: 120 channels", and ends with 0.
    QObject::connect(&download, &ChannelListDownload::finished, [](int channels) {
        printLine(stdout, QStringLiteral("Finished: %1 channels").arg(channels));
        QCoreApplication::exit(0);
    });
    download.start();
    exitCode = QCoreApplication::exec();
    return exitCode;
}
