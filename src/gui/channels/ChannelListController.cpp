#include "gui/channels/ChannelListController.h"

#include "core/app/Dialogs.h"
#include "core/box/PingStatus.h"
#include "core/settings/Settings.h"
#include "core/shell/StatusTexts.h"
#include "gui/channels/ChannelPanel.h"
#include "gui/channels/ChannelTree.h"

ChannelListController::ChannelListController(Setup setup, QObject* parent)
    : QObject(parent), m(std::move(setup)), m_store(m.path),
      m_requests(m.transport, [&settings = m.settings] { return ReceiverAddress::of(settings); })
{
    connect(&m.panel, &ChannelPanel::searchClosed, this, [this] {
        ChannelTree& tree = m.panel.tree();
        if (tree.select(m.settings.lastPlayed)) // the channel played, in the whole tree
            tree.scrollToSelected();
    });
}

void ChannelListController::load()
{
    ChannelTree& tree = m.panel.tree();
    QByteArray bytes;
    QString error;
    const ChannelStore::Read read = m_store.read(&bytes, &error);
    tree.setEnabled(read == ChannelStore::Read::Read);
    if (read == ChannelStore::Read::Unreadable)
        m.dialogs.message(QStringLiteral("The channel list %1 cannot be read: %2").arg(m.path, error),
                          QStringLiteral("Orvane"), Dialogs::Icon::Warning);
    if (read != ChannelStore::Read::Read)
        return;
    m_requests.pingTwice([this](const QString& status) {
        Q_EMIT networkChecked(isConnected(status), isConnected(status) ? QString() : status);
    });
    if (m.transport.systemOffline())
        m.dialogs.message(m.texts.offline);
    m.table = ChannelTable(std::move(bytes),
                           ChannelFile::Pictures(m.settings.audioExtensions, m.settings.videoExtensions));
    tree.load(m.table);
    tree.show();
    Q_EMIT loaded();
}

void ChannelListController::reload()
{
    m.panel.tree().clearNodes(); // the tree lets go of the table before it changes
    m.table = {};
    load();
}

void ChannelListController::saveAtExit()
{
    QString error;
    if (m_store.save(m.table.toBytes(), &error) == ChannelStore::Save::Failed)
        m.dialogs.message(QStringLiteral("The channel list could not be saved: %1").arg(error),
                          QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}

void ChannelListController::activateSelected()
{
    const std::optional<TreeNode> node = m.panel.tree().selected();
    if (!node)
        return;
    const ChannelKey& key = node->key;
    if (key.type == NodeType::Folder && !node->hasChildren) {
        m.panel.listFolder(*node, m.settings.boxRoot);
        return;
    }
    if (key.type == NodeType::Folder || node->text == key.payload || key.isMarker())
        return; // a listed folder, a bouquet header or a separator entry
    Q_EMIT playRequested({key, node->text, node->image});
}

void ChannelListController::step(int offset)
{
    m.panel.tree().selectSibling(m.settings.lastPlayed, offset);
    activateSelected();
}

void ChannelListController::playNumber(int number)
{
    m.panel.tree().selectNumber(number); // no such node: the selected one plays again
    activateSelected();
}
