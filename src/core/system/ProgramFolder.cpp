/*
 * Picks this installation's settings folder, output folder and language file from the given
 * choices. resolveInstallation fixes the folders first, then prefers a language.ini in the
 * settings folder over an installed one.
 */
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

Installation folders(const FolderChoice& choice)
{
    // An empty --home option falls through to the environment variable.
    const QString home = !choice.homeOption.isEmpty() ? choice.homeOption : choice.homeEnvironment;
    if (!home.isEmpty()) {
        const QString folder = QDir(home).absolutePath();
        // A --home or environment folder serves as both the settings folder and the output folder.
        return {folder, folder, {}};
    }
    if (QFileInfo::exists(choice.programFolder + QStringLiteral("/orvane.portable")))
        return {choice.programFolder, choice.programFolder, {}};
    const QString config =
        choice.xdgConfigHome.isEmpty() ? choice.userHome + QStringLiteral("/.config") : choice.xdgConfigHome;
    return {config + QStringLiteral("/orvane"),
            choice.videosFolder.isEmpty() ? choice.userHome : choice.videosFolder,
            {}};
}

QString installedLanguageFile(const FolderChoice& choice)
{
    for (const QString& language : choice.uiLanguages) {
        // Keeps only the base language, so "de-DE" and "pt_BR" look for de and pt.
        const QString code = language.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        const QString file = QStringLiteral("%1/languages/%2/language.ini").arg(choice.dataFolder, code);
        if (!code.isEmpty() && !choice.dataFolder.isEmpty() && QFileInfo::exists(file))
            return file;
        // Stops at English, so any language listed after it is never tried.
        if (code == QLatin1String("en"))
            break; // the design texts are English
    }
    return {};
}

} // namespace

Installation resolveInstallation(const FolderChoice& choice)
{
    Installation found = folders(choice);
    const QString own = ProgramFiles{found.settingsFolder}.language();
    found.languageFile = QFileInfo::exists(own) ? own : installedLanguageFile(choice);
    if (found.languageFile.isEmpty())
        found.languageFile = own; // none yet: where the user would put one
    return found;
}
