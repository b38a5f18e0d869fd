/*
 * Writes one-entry playlists for other players, either at a given path or, for addresses that
 * carry a login, as numbered files in a private temporary folder made on first use.
 */
#include "core/output/Handoff.h"

#include "core/settings/IniFile.h"

bool writePlaylist(const QString& path, const StreamAddress& address, const QString& title, QString* error)
{
    IniFile playlist(path, address.loginNeeded ? IniFile::Access::OwnerOnly : IniFile::Access::Shared);
    // The && stops at the first failure, so Title1 is not written when File1 could not be.
    return playlist.setValue(QStringLiteral("playlist"), QStringLiteral("File1"), address.forHandoff(),
                             error) &&
           playlist.setValue(QStringLiteral("playlist"), QStringLiteral("Title1"), title, error);
}

QString PrivatePlaylists::write(const StreamAddress& address, const QString& title, QString* error)
{
    if (!m_folder || !m_folder->isValid()) {
        m_folder = std::make_unique<QTemporaryDir>(); // made for its owner alone
        if (!m_folder->isValid()) {
            if (error)
                *error = m_folder->errorString();
            return {};
        }
    }
    // The counter only grows, so a second call writes stream-2.pls beside stream-1.pls instead of
    // over it.
    const QString path = m_folder->filePath(QStringLiteral("stream-%1.pls").arg(++m_written));
    return writePlaylist(path, address, title, error) ? path : QString();
}
