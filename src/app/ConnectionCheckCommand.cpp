/*
 * Checks the connection from the terminal. It turns each lineFinished signal of a ConnectionCheck
 * into an "ok" or "FAIL" row, then lets the finished signal set the code that exec() returns.
 */
#include "app/ConnectionCheckCommand.h"

#include "app/CommandSettings.h"
#include "core/box/ConnectionCheck.h"

#include <QCoreApplication>

int runConnectionCheck(const Installation& installation, BoxTransport& transport, ServiceProbe& probe)
{
    const std::optional<Settings> settings = commandSettings(installation);
    // The reason was already printed by commandSettings.
    if (!settings)
        return 2;
    const ReceiverAddress address = ReceiverAddress::of(*settings);
    printLine(stdout, QStringLiteral("Checking the receiver at %1").arg(address.host));

    ConnectionCheck check(transport, probe);
    const QList<ConnectionCheck::Line> lines = ConnectionCheck::lines();
    QObject::connect(
        &check, &ConnectionCheck::lineFinished, [&lines](int index, const ConnectionCheck::Result& result) {
            // The index names the check line in the list taken from ConnectionCheck::lines(). A
            // failed line's hint follows on its own row, indented six spaces to sit under the text
            // after "ok    " or "FAIL  ".
            const QString line = ConnectionCheck::title(lines[index]) + QStringLiteral(": ") + result.text;
            printLine(stdout, (result.passed ? QStringLiteral("ok    ") : QStringLiteral("FAIL  ")) + line);
            if (!result.passed)
                printLine(stdout, QStringLiteral("      ") + result.hint);
        });
    QObject::connect(&check, &ConnectionCheck::finished,
                     [](bool allPassed) { QCoreApplication::exit(allPassed ? 0 : 1); });
    check.start(address);
    return QCoreApplication::exec();
}
