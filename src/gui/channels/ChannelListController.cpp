/*
 * Loads, reloads and saves the channel list and turns tree activations into play requests. load
 * reads channels.txt through ChannelStore, builds the ChannelTable from its bytes and fills the
 * tree. The tree keeps using that table, so reload clears the tree before replacing it. step and
 * playNumber only move the tree's selection and then reuse activateSelected.
 */
#include "gui/channels/ChannelListController.h"

#include "core/box/PingStatus.h"
#include "core/settings/Settings.h"
#include "core/system/Dialogs.h"
#include "core/texts/StatusTexts.h"
#include "gui/channels/ChannelPanel.h"
#include "gui/channels/ChannelTree.h"

ChannelListController::ChannelListController(Setup setup, QObject* parent)
    : QObject(parent), m_parts(std::move(setup)), m_store(m_parts.path),
      m_requests(m_parts.transport,
                 [&settings = m_parts.settings] { return ReceiverAddress::of(settings.value()); })
{
    connect(&m_parts.panel, &ChannelPanel::searchClosed, this, [this] {
        ChannelTree& tree = m_parts.panel.tree();
        if (tree.select(m_parts.settings.value().lastPlayed)) // the channel played, in the whole tree
            tree.scrollToSelected();
    });
}

void ChannelListController::load()
{
    ChannelTree& tree = m_parts.panel.tree();
    QByteArray bytes;
    QString error;
    const ChannelStore::Read read = m_store.read(&bytes, &error);
    // Any result other than Read disables the tree, but only Unreadable also shows a message.
    tree.setEnabled(read == ChannelStore::Read::Read);
    if (read == ChannelStore::Read::Unreadable)
        m_parts.dialogs.message(
            QStringLiteral("The channel list %1 cannot be read: %2").arg(m_parts.path, error),
            QStringLiteral("Orvane"), Dialogs::Icon::Warning);
    if (read != ChannelStore::Read::Read)
        return;
    m_requests.pingTwice([this](const Reachability& network) { Q_EMIT networkChecked(network); });
    if (m_parts.transport.systemOffline())
        m_parts.dialogs.message(m_parts.texts.offline);
    m_parts.table =
        ChannelTable(std::move(bytes), ChannelFile::Pictures(m_parts.settings.value().audioExtensions,
                                                             m_parts.settings.value().videoExtensions));
    tree.load(m_parts.table);
    tree.show();
    Q_EMIT loaded();
}

void ChannelListController::reload()
{
    m_parts.panel.tree().clearNodes(); // the tree lets go of the table before it changes
    m_parts.table = {};
    load();
}

void ChannelListController::saveAtExit()
{
    QString error;
    if (m_store.save(m_parts.table.toBytes(), &error) == ChannelStore::Save::Failed)
        m_parts.dialogs.message(QStringLiteral("The channel list could not be saved: %1").arg(error),
                                QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}

void ChannelListController::activateSelected()
{
    const std::optional<TreeNode> node = m_parts.panel.tree().selected();
    if (!node)
        return;
    const ChannelKey& key = node->key;
    // A childless folder has not been listed yet, so activating it lists it from the receiver's
    // disk. An empty listing adds no nodes, so that folder is listed again on each activation.
    if (key.type == NodeType::Folder && !node->hasChildren) {
        m_parts.panel.listFolder(*node, m_parts.settings.value().boxRoot);
        return;
    }
    if (key.type == NodeType::Folder || node->text == key.payload || key.isMarker())
        return; // a listed folder, a bouquet header or a separator entry
    Q_EMIT playRequested({key, node->text, node->image});
}

void ChannelListController::step(int offset)
{
    m_parts.panel.tree().selectSibling(m_parts.settings.value().lastPlayed, offset);
    activateSelected();
}

void ChannelListController::playNumber(int number)
{
    m_parts.panel.tree().selectNumber(number); // no such node: the selected one plays again
    activateSelected();
}
