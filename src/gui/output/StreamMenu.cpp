#include "gui/output/StreamMenu.h"

#include "core/app/Dialogs.h"
#include "core/common/FileName.h"
#include "core/playback/PlaybackSession.h"
#include "core/settings/Settings.h"
#include "gui/main/MainMenu.h"
#include "gui/main/WindowModes.h"
#include "gui/output/StreamInfoDialog.h"

StreamMenu::StreamMenu(Parts parts, QObject* parent) : QObject(parent), m(std::move(parts))
{
    connect(m.menu.streamdata, &QAction::triggered, this, &StreamMenu::editStreamData);
    connect(m.menu.savepls, &QAction::triggered, this, &StreamMenu::savePlaylist);
    connect(m.menu.mmpc, &QAction::triggered, this, &StreamMenu::openWithMpc);
}

void StreamMenu::editStreamData()
{
    if (!m.session.hasItem())
        return;
    const PlayItem& item = m.session.item();
    const auto row = m.table.find(item.key.toString());
    ChannelRow* cells = row == m.table.end() ? nullptr : &*row;
    m.modes.withDialog([&] {
        StreamInfoDialog dialog(item, m.session.pids(), cells, m.session.playerAddress(),
                                m.menu.streamdata->text(), translationsOf(m.languageFile, TextWindow::Stream),
                                &m.window);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        // A file of the receiver's disk has no row; a channel without one has nothing to store into.
        const StreamInfo edited = dialog.edited();
        if (edited.editable && cells)
            storeStreamInfo(edited, *cells);
        return 0;
    });
}

void StreamMenu::savePlaylist()
{
    const QString address = m.session.playerAddress();
    if (address.isEmpty())
        return;
    const QString name = m.session.item().name;
    // A bare file name, so the playlist goes into the folder the dialog shows.
    const QString file =
        m.dialogs.saveFileName(fileNameOf(name) + QStringLiteral(".pls"), QStringLiteral("pls"));
    if (file.isEmpty())
        return; // cancelled
    QString error;
    if (!writePlaylist(file, handoffAddress(address), name, &error))
        m.dialogs.message(QStringLiteral("The playlist could not be saved: %1").arg(error),
                          QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}

void StreamMenu::openWithMpc()
{
    const QString address = handoffAddress(m.session.playerAddress());
    if (address.isEmpty())
        return;
    QString argument = address;
    if (holdsPassword(address)) {
        QString error;
        argument = m_playlists.write(address, m.session.item().name, &error);
        if (argument.isEmpty()) {
            m.dialogs.message(QStringLiteral("The stream could not be handed over: %1").arg(error),
                              QStringLiteral("Orvane"), Dialogs::Icon::Warning);
            return;
        }
    }
    if (!m.launcher.startDetached(m.settings.mpcPath, {argument}))
        m.dialogs.message(
            QStringLiteral("The external player %1 could not be started.").arg(m.settings.mpcPath),
            QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}
