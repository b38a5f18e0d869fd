#include "gui/output/StreamMenu.h"

#include "core/app/Dialogs.h"
#include "core/output/Handoff.h"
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
    ChannelRow* cells = m.table.channelRow(item.key);
    m.modes.withDialog([&] {
        StreamInfoDialog dialog(item, m.session.pids(), cells, m.session.playerAddress(),
                                m.menu.streamdata->text(), translationsOf(m.languageFile, TextWindow::Stream),
                                &m.window);
        const StreamInfo edited = dialog.exec() == QDialog::Accepted ? dialog.edited() : StreamInfo{};
        // A file of the receiver's disk has no row; a channel without one has nothing to store into.
        if (edited.editable && !edited.channelName.isEmpty() && cells)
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
    const QString file = m.dialogs.saveFileName(name + QStringLiteral(".pls"), QStringLiteral("pls"));
    if (file.isEmpty())
        return; // cancelled
    QString error;
    if (!writePlaylist(file, handoffAddress(address), name, &error))
        m.dialogs.message(QStringLiteral("The playlist could not be saved: %1").arg(error),
                          QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}

void StreamMenu::openWithMpc()
{
    const QString address = m.session.playerAddress();
    if (address.isEmpty())
        return;
    if (!m.launcher.startDetached(m.settings.mpcPath, {handoffAddress(address)}))
        m.dialogs.message(
            QStringLiteral("The external player %1 could not be started.").arg(m.settings.mpcPath),
            QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}
