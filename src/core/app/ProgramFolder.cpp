#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

QString resolveProgramFolder(const ProgramFolderChoice& choice)
{
    if (!choice.homeOption.isEmpty())
        return QDir(choice.homeOption).absolutePath();
    if (!choice.homeEnvironment.isEmpty())
        return QDir(choice.homeEnvironment).absolutePath();
    if (QFileInfo(choice.programFolder).isWritable())
        return choice.programFolder;
    const QString config =
        choice.xdgConfigHome.isEmpty() ? choice.userHome + QStringLiteral("/.config") : choice.xdgConfigHome;
    return config + QStringLiteral("/orvane");
}
