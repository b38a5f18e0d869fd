/*
 * Connects three Stream menu entries to handlers that act on the stream the playback session
 * holds. Edit Stream Data shows the stream information dialog and stores its edits into the
 * channel's row. Save As PLS writes the player's address into a playlist file the user names. Open
 * with MPC hands the address to the external player named in the settings. Each handler returns
 * early when nothing plays or there is no address, and it reports a failure through a warning
 * message from the dialogs.
 */
#include "gui/output/StreamMenu.h"

#include "core/common/FileName.h"
#include "core/playback/PlaybackSession.h"
#include "core/settings/Settings.h"
#include "core/system/Dialogs.h"
#include "gui/main/MainMenu.h"
#include "gui/main/WindowModes.h"
#include "gui/output/StreamInfoDialog.h"

StreamMenu::StreamMenu(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts))
{
    connect(m_parts.menu.editStreamData, &QAction::triggered, this, &StreamMenu::editStreamData);
    connect(m_parts.menu.savePlaylist, &QAction::triggered, this, &StreamMenu::savePlaylist);
    connect(m_parts.menu.openExternal, &QAction::triggered, this, &StreamMenu::openWithMpc);
}

void StreamMenu::editStreamData()
{
    // Without an item, the session's item and PIDs describe nothing, so the entry does nothing
    // then.
    if (!m_parts.session.hasItem())
        return;
    const PlayItem& item = m_parts.session.item();
    // This is null when the stream has no channel row. The dialog still gets the null pointer, and
    // the store step below checks it.
    ChannelRow* cells = m_parts.table.channelRow(item.key);
    // The dialog runs inside withDialog. The lambda returns 0 on both the cancel path and the
    // store path.
    m_parts.modes.withDialog([&] {
        StreamInfoDialog dialog(item, m_parts.session.pids(), cells, m_parts.session.playerAddress(),
                                m_parts.menu.editStreamData->text(),
                                translationsOf(m_parts.languageFile, TextWindow::Stream), &m_parts.window);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        // A file of the receiver's disk has no row; a channel without one has nothing to store into.
        const StreamInfo edited = dialog.edited();
        // Both conditions must hold: the dialog must mark its result editable, and there must be a
        // row to write into.
        if (edited.editable && cells)
            storeStreamInfo(edited, *cells);
        return 0;
    });
}

void StreamMenu::savePlaylist()
{
    const StreamAddress address = m_parts.session.playerAddress();
    // An empty address means the player has nothing to save, so no file dialog opens.
    if (address.isEmpty())
        return;
    const QString name = m_parts.session.item().name;
    // A bare file name, so the playlist goes into the folder the dialog shows.
    const QString file =
        m_parts.dialogs.saveFileName(fileNameOf(name) + QStringLiteral(".pls"), QStringLiteral("pls"));
    if (file.isEmpty())
        return; // cancelled
    QString error;
    // On failure, writePlaylist fills error, and the warning shows it to the user.
    if (!writePlaylist(file, address, name, &error))
        m_parts.dialogs.message(QStringLiteral("The playlist could not be saved: %1").arg(error),
                                QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}

void StreamMenu::openWithMpc()
{
    const StreamAddress address = m_parts.session.playerAddress();
    if (address.isEmpty())
        return;
    // By default the argument is the address in its handoff form. It is replaced below only when a
    // login is needed.
    QString argument = address.forHandoff();
    if (address.loginNeeded) {
        QString error;
        // The argument becomes the path of the playlist that m_playlists writes. An empty path
        // means the write failed, and no player is started.
        argument = m_playlists.write(address, m_parts.session.item().name, &error);
        if (argument.isEmpty()) {
            m_parts.dialogs.message(QStringLiteral("The stream could not be handed over: %1").arg(error),
                                    QStringLiteral("Orvane"), Dialogs::Icon::Warning);
            return;
        }
    }
    // The path is read at each call, so a change in the settings applies to the next hand-off.
    const QString player = m_parts.settings.value().mpcPath;
    // A false result means the process could not be started, so nothing plays externally.
    if (!m_parts.launcher.startDetached(player, {argument}))
        m_parts.dialogs.message(QStringLiteral("The external player %1 could not be started.").arg(player),
                                QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}
