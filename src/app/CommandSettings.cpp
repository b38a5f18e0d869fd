/*
 * These helpers are shared by the windowless commands. printLine writes in the local 8-bit
 * encoding and flushes, so each line shows at once even when output is piped. commandSettings
 * returns settings only when orvane.ini exists and loads as readable, and prints the reason to
 * stderr otherwise.
 */
#include "app/CommandSettings.h"

#include "core/settings/SettingsStore.h"

#include <QFileInfo>

void printLine(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

std::optional<Settings> commandSettings(const Installation& installation)
{
    const ProgramFiles files{installation.settingsFolder};
    if (!QFileInfo::exists(files.ini())) {
        printLine(stderr, QStringLiteral("No receiver is set up yet (%1 does not exist): start Orvane, or "
                                         "write the receiver's address into that file.")
                              .arg(files.ini()));
        return std::nullopt;
    }
    const SettingsStore::Loaded loaded =
        SettingsStore(files.ini(), {installation.settingsFolder, installation.outputFolder, {}}).load();
    if (!loaded.readable) {
        printLine(stderr, QStringLiteral("%1 cannot be read: %2").arg(files.ini(), loaded.error));
        return std::nullopt;
    }
    return loaded.settings;
}
