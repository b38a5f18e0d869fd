#include "gui/channels/ChannelTree.h"

#include "gui/common/Named.h"
#include "gui/common/Panels.h"

namespace {
constexpr int KeyRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
} // namespace

ChannelTree::ChannelTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView2"));
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setColours(this, Colours::Panel, Colours::Text);
}

void ChannelTree::clearNodes()
{
    clear();
    m_nodes.clear();
    m_byKey.clear();
    m_fromFile = 0;
}

QTreeWidgetItem* ChannelTree::make(const ChannelKey& key, const QString& text, TreeImage image,
                                   const QColor& back, bool bold)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, KeyRole, key.toString());
    item->setData(0, ImageRole, int(image));
    item->setIcon(0, treeIcon(image));
    item->setBackground(0, back);
    item->setForeground(0, Colours::Text);
    if (bold) {
        QFont bolder = font();
        bolder.setBold(true);
        item->setFont(0, bolder);
    }
    m_nodes.push_back(item);
    m_byKey.insert(key.toString(), item);
    return item;
}

void ChannelTree::load(const ChannelList& list)
{
    setUpdatesEnabled(false);
    const size_t first = m_nodes.size();
    QList<QTreeWidgetItem*> topLevel;
    std::vector<QList<QTreeWidgetItem*>> children(list.nodes.size());
    for (const ChannelNode& node : list.nodes) {
        const QColor back = node.kind == NodeKind::Channel ? Colours::ChannelBack : Colours::Panel;
        QTreeWidgetItem* item = make(node.key, node.text, node.image, back, node.bold);
        (node.parent < 0 ? topLevel : children[size_t(node.parent)]).append(item);
    }
    for (size_t i = 0; i < list.nodes.size(); ++i)
        if (!children[i].isEmpty())
            m_nodes[first + i]->addChildren(children[i]);
    // Bulk insertion: a long list shows at once.
    topLevel.append(
        make(list.rootKey, QStringLiteral("Dreambox"), TreeImage::Receiver, Colours::Panel, false));
    addTopLevelItems(topLevel);
    m_fromFile = int(list.nodes.size());
    setUpdatesEnabled(true);
}

void ChannelTree::addDiskNodes(const QString& folderKey, std::vector<DiskEntry> nodes)
{
    QTreeWidgetItem* folder = m_byKey.value(folderKey);
    if (!folder)
        return;
    QList<QTreeWidgetItem*> items;
    for (DiskEntry& node : nodes) {
        while (m_byKey.contains(node.key.toString()))
            ++node.key.number;
        items.append(make(node.key, node.text, node.image, Colours::Panel, false));
    }
    folder->addChildren(items);
}

std::vector<SavedNode> ChannelTree::savedNodes() const
{
    std::vector<SavedNode> nodes;
    for (int i = 0; i < std::min(m_fromFile, int(m_nodes.size())); ++i)
        nodes.push_back({m_nodes[size_t(i)]->data(0, KeyRole).toString(), m_nodes[size_t(i)]->text(0)});
    return nodes;
}

TreeNode ChannelTree::nodeOf(const QTreeWidgetItem* item)
{
    return {ChannelKey::parse(item->data(0, KeyRole).toString()).value_or(ChannelKey{}), item->text(0),
            TreeImage(item->data(0, ImageRole).toInt()), item->childCount() > 0};
}

std::optional<TreeNode> ChannelTree::selected() const
{
    const QTreeWidgetItem* item = currentItem();
    if (!item)
        return std::nullopt;
    return nodeOf(item);
}

bool ChannelTree::select(const QString& key)
{
    QTreeWidgetItem* item = m_byKey.value(key);
    if (item)
        setCurrentItem(item);
    return item;
}

bool ChannelTree::selectNumber(int number)
{
    if (number < 1 || number > int(m_nodes.size()))
        return false;
    setCurrentItem(m_nodes[size_t(number - 1)]);
    return true;
}

bool ChannelTree::selectSibling(const QString& key, int offset)
{
    QTreeWidgetItem* item = m_byKey.value(key);
    if (!item)
        return false;
    QTreeWidgetItem* parent = item->parent();
    const int index = (parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item)) + offset;
    QTreeWidgetItem* sibling = index < 0 ? nullptr : parent ? parent->child(index) : topLevelItem(index);
    if (sibling)
        setCurrentItem(sibling);
    return sibling;
}

void ChannelTree::scrollToSelected()
{
    if (QTreeWidgetItem* item = currentItem())
        scrollToItem(item);
}

void ChannelTree::expand(const QString& key)
{
    if (QTreeWidgetItem* item = m_byKey.value(key))
        item->setExpanded(true);
}

void ChannelTree::setImage(const QString& key, TreeImage image)
{
    if (QTreeWidgetItem* item = m_byKey.value(key)) {
        item->setData(0, ImageRole, int(image));
        item->setIcon(0, treeIcon(image));
    }
}
