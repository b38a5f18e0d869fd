#include "core/output/Handoff.h"

#include "core/settings/IniFile.h"

#include <QRegularExpression>

bool writePlaylist(const QString& path, const QString& address, const QString& title, QString* error)
{
    const bool secret =
        QRegularExpression(QStringLiteral("^[a-z]+://[^/@]*:[^/@]*@")).match(address).hasMatch();
    IniFile playlist(path, secret ? IniFile::Access::OwnerOnly : IniFile::Access::Shared);
    return playlist.setValue(QStringLiteral("playlist"), QStringLiteral("File1"), address, error) &&
           playlist.setValue(QStringLiteral("playlist"), QStringLiteral("Title1"), title, error);
}

QString handoffAddress(const QString& playerAddress)
{
    if (!playerAddress.startsWith(QLatin1String("http://")))
        return playerAddress;
    static const QRegularExpression login(QStringLiteral("^http://[^/@]*@"));
    return QString(playerAddress).replace(login, QStringLiteral("http://"));
}
