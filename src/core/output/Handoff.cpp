#include "core/output/Handoff.h"

#include "core/settings/IniFile.h"

#include <QRegularExpression>

bool holdsPassword(const QString& address)
{
    static const QRegularExpression login(QStringLiteral("^[a-z]+://[^/@]*:[^/@]*@"));
    return login.match(address).hasMatch();
}

bool writePlaylist(const QString& path, const QString& address, const QString& title, QString* error)
{
    IniFile playlist(path, holdsPassword(address) ? IniFile::Access::OwnerOnly : IniFile::Access::Shared);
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

QString PrivatePlaylists::write(const QString& address, const QString& title, QString* error)
{
    if (!m_folder || !m_folder->isValid()) {
        m_folder = std::make_unique<QTemporaryDir>(); // made for its owner alone
        if (!m_folder->isValid()) {
            if (error)
                *error = m_folder->errorString();
            return {};
        }
    }
    const QString path = m_folder->filePath(QStringLiteral("stream-%1.pls").arg(++m_written));
    return writePlaylist(path, address, title, error) ? path : QString();
}
