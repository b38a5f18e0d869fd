/*
 * Presents the channel table plus the disk browser's nodes as one Qt item model. It uses integer
 * node ids, which each index carries as its internal id. Ids below fileNodes() are table nodes,
 * and later ids are disk nodes, the first being the receiver root that load adds. While a search
 * is active, m_found supplies child counts, children and rows, and disk nodes get no index.
 */
#include "gui/channels/ChannelTreeModel.h"

#include "gui/common/Panels.h"

#include <QFont>

namespace {
constexpr int kTopLevel = ChannelTable::TopLevel;
} // namespace

ChannelTreeModel::ChannelTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void ChannelTreeModel::clear()
{
    // The table pointer is dropped inside a reset so views stop reading the table before the
    // caller replaces it.
    beginResetModel();
    m_table = nullptr;
    m_disk.clear();
    m_diskByKey.clear();
    m_search.reset();
    m_found.reset();
    endResetModel();
}

void ChannelTreeModel::load(ChannelTable& table)
{
    beginResetModel();
    m_table = &table;
    m_disk.clear();
    m_diskByKey.clear();
    m_search.reset();
    m_found.reset();
    // The root becomes the last top-level row: with 7 top-level table entries its row is 7.
    addDiskNode({table.rootKey(), QStringLiteral("Dreambox"), TreeImage::Receiver}, kTopLevel,
                table.childCount(kTopLevel));
    endResetModel();
}

void ChannelTreeModel::addDiskNode(DiskEntry entry, int parent, int indexInParent)
{
    // Each new node's id is the count before it is added, so ids follow insertion order, which
    // selectNumber counts.
    const int node = nodeCount();
    m_diskByKey.insert(entry.key, node);
    m_disk.push_back({std::move(entry.key), std::move(entry.text), entry.image, parent, indexInParent, {}});
    if (parent != kTopLevel)
        disk(parent).children.push_back(node);
}

int ChannelTreeModel::search(const QString& text)
{
    // An empty text while not searching does nothing and skips the reset. The ChannelSearch is
    // built on the first non-empty text and kept until clear or load.
    if (!m_table || (text.isEmpty() && !searching()))
        return -1;
    beginResetModel();
    std::vector<int> found;
    if (!text.isEmpty()) {
        if (!m_search)
            m_search = std::make_unique<ChannelSearch>(*m_table);
        found = m_search->find(text);
        m_found.emplace(*m_table, found);
    } else {
        m_found.reset();
    }
    endResetModel();
    return found.empty() ? -1 : found.front();
}

void ChannelTreeModel::addDiskNodes(int folder, std::vector<DiskEntry> entries)
{
    if (folder < fileNodes() || folder >= nodeCount() || entries.empty())
        return;
    const int first = int(disk(folder).children.size());
    // During a search the new nodes are not visible, so no rows are announced. They appear with
    // the reset that ends the search.
    const bool shown = !searching(); // else they show when the search ends
    if (shown)
        beginInsertRows(indexOf(folder), first, first + int(entries.size()) - 1);
    int index = first;
    for (DiskEntry& entry : entries) {
        // A key already in use is bumped by its number until free: two entries numbered 3 become 3
        // and 4 when 4 is unused.
        while (m_diskByKey.contains(entry.key))
            ++entry.key.number;
        addDiskNode(std::move(entry), folder, index++);
    }
    if (shown)
        endInsertRows();
}

int ChannelTreeModel::find(const ChannelKey& key) const
{
    if (!m_table)
        return -1;
    const int node = m_table->find(key);
    return node >= 0 ? node : m_diskByKey.value(key, -1);
}

int ChannelTreeModel::childCount(int node) const
{
    if (m_found)
        return m_found->childCount(node);
    // The top level has one more row than the table's top-level entries, for the root node; with
    // no table it is empty.
    if (node == kTopLevel)
        return m_table ? m_table->childCount(kTopLevel) + 1 : 0;
    return isFileNode(node) ? m_table->childCount(node) : int(disk(node).children.size());
}

int ChannelTreeModel::child(int node, int index) const
{
    if (m_found)
        return m_found->child(node, index);
    if (node == kTopLevel)
        return index < m_table->childCount(kTopLevel) ? m_table->child(kTopLevel, index) : fileNodes();
    return isFileNode(node) ? m_table->child(node, index) : disk(node).children[size_t(index)];
}

int ChannelTreeModel::parentOf(int node) const
{
    return isFileNode(node) ? m_table->parent(node) : disk(node).parent;
}

int ChannelTreeModel::indexInParent(int node) const
{
    if (m_found)
        return m_found->indexInParent(node);
    return isFileNode(node) ? m_table->indexInParent(node) : disk(node).indexInParent;
}

TreeImage ChannelTreeModel::imageOf(int node) const
{
    return isFileNode(node) ? m_table->image(node) : disk(node).image;
}

QModelIndex ChannelTreeModel::indexOf(int node) const
{
    // During a search, disk nodes and unmatched file nodes have no index, so selecting them or
    // announcing their changes does nothing.
    if (node < 0 || node >= nodeCount() || (m_found && (!isFileNode(node) || !m_found->contains(node))))
        return {};
    return createIndex(indexInParent(node), 0, quintptr(node));
}

TreeNode ChannelTreeModel::node(int node) const
{
    if (isFileNode(node))
        return {m_table->key(node), m_table->text(node), m_table->image(node), m_table->childCount(node) > 0};
    const DiskNode& n = disk(node);
    return {n.key, n.text, n.image, !n.children.empty()};
}

void ChannelTreeModel::setImage(int node, TreeImage image)
{
    if (isFileNode(node))
        m_table->setImage(node, image);
    else
        disk(node).image = image;
    const QModelIndex index = indexOf(node);
    if (index.isValid())
        Q_EMIT dataChanged(index, index, {Qt::DecorationRole, ImageRole});
}

QModelIndex ChannelTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent stands for kTopLevel; any other index carries its node number as internal
    // id.
    const int node = parent.isValid() ? nodeOf(parent) : kTopLevel;
    if (column != 0 || row < 0 || row >= childCount(node))
        return {};
    return createIndex(row, 0, quintptr(child(node, row)));
}

QModelIndex ChannelTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOf(parentOf(nodeOf(child))) : QModelIndex();
}

int ChannelTreeModel::rowCount(const QModelIndex& parent) const
{
    return childCount(parent.isValid() ? nodeOf(parent) : kTopLevel);
}

int ChannelTreeModel::columnCount(const QModelIndex& /*parent*/) const
{
    return 1;
}

QVariant ChannelTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return isFileNode(node) ? m_table->text(node) : disk(node).text;
    case Qt::DecorationRole:
        return treeIcon(imageOf(node));
    case Qt::BackgroundRole:
        return isChannel(node) ? Colours::ChannelBack : Colours::Panel;
    case Qt::ForegroundRole:
        return Colours::Text;
    case Qt::FontRole:
        if (isChannel(node) && imageOf(node) == TreeImage::None) { // separator entries
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case KeyRole:
        return isFileNode(node) ? m_table->key(node).toString() : disk(node).key.toString();
    case ImageRole:
        return int(imageOf(node));
    default:
        return {};
    }
}
