#include "core/output/Handoff.h"

#include "core/settings/IniFile.h"

bool writePlaylist(const QString& path, const StreamAddress& address, const QString& title, QString* error)
{
    IniFile playlist(path, address.loginNeeded ? IniFile::Access::OwnerOnly : IniFile::Access::Shared);
    return playlist.setValue(QStringLiteral("playlist"), QStringLiteral("File1"), address.forHandoff(),
                             error) &&
           playlist.setValue(QStringLiteral("playlist"), QStringLiteral("Title1"), title, error);
}
