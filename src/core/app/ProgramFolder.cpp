#include "core/app/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

Installation resolveInstallation(const FolderChoice& choice)
{
    // --home wins over ORVANE_HOME. Either one, made absolute against the working directory,
    // serves as both the settings and the output folder.
    const QString home = !choice.homeOption.isEmpty() ? choice.homeOption : choice.homeEnvironment;
    if (!home.isEmpty()) {
        const QString folder = QDir(home).absolutePath();
        return {folder, folder};
    }
    if (QFileInfo::exists(choice.programFolder + QStringLiteral("/orvane.portable")))
        return {choice.programFolder, choice.programFolder};
    // An empty XDG_CONFIG_HOME falls back to ~/.config, and an empty videos folder sends
    // recordings to the home folder.
    const QString config =
        choice.xdgConfigHome.isEmpty() ? choice.userHome + QStringLiteral("/.config") : choice.xdgConfigHome;
    return {config + QStringLiteral("/orvane"),
            choice.videosFolder.isEmpty() ? choice.userHome : choice.videosFolder};
}
