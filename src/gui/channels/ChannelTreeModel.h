#pragma once

#include "core/channels/ChannelSearch.h"
#include "core/media/DiskListing.h"

#include <QAbstractItemModel>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

// A node as the rest of the window sees it.
struct TreeNode
{
    ChannelKey key;
    QString text;
    TreeImage image = TreeImage::None;
    bool hasChildren = false;
};

// The channel tree's nodes for its view: the nodes of the channel list (held by the channel
// table, which the model reads and never copies), then the receiver's root node and what the
// file browser hangs under it. A node is a number: the table's nodes first, then the others in
// the order they were added, which is how switch requests count them. Pictures, colours and the
// bold separators come from the roles. While a search shows only the channels it found (with their
// groups), the other nodes, the receiver's among them, are left out.
class ChannelTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role
    {
        KeyRole = Qt::UserRole, // the node's key as text
        ImageRole,              // its TreeImage
    };

    explicit ChannelTreeModel(QObject* parent = nullptr);

    void clear();
    // The table's nodes, and the root node after them. The table stays where it is until clear().
    void load(ChannelTable& table);
    // Adds the entries under the folder node; an entry whose key is taken (two entries for one
    // folder) is given the next free number.
    void addDiskNodes(int folder, std::vector<DiskEntry> entries);

    int nodeCount() const { return fileNodes() + int(m_disk.size()); }
    int fileNodes() const { return m_table ? m_table->size() : 0; }
    int find(const ChannelKey& key) const; // -1 for none
    QModelIndex indexOf(int node) const;
    static int nodeOf(const QModelIndex& index) { return int(index.internalId()); }
    TreeNode node(int node) const;
    void setImage(int node, TreeImage image);

    // Shows only the channels whose names contain the text, with the groups above them; the
    // first of them, -1 for none. An empty text shows every node again.
    int search(const QString& text);
    bool searching() const { return m_found.has_value(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The root node and the receiver's disk under it.
    struct DiskNode
    {
        ChannelKey key;
        QString text;
        TreeImage image;
        int parent; // a node number, or -1 for the top level
        int indexInParent;
        std::vector<int> children;
    };

    bool isFileNode(int node) const { return node < fileNodes(); }
    const DiskNode& disk(int node) const { return m_disk[size_t(node - fileNodes())]; }
    DiskNode& disk(int node) { return m_disk[size_t(node - fileNodes())]; }
    void addDiskNode(DiskEntry entry, int parent, int indexInParent);
    int childCount(int node) const;
    int child(int node, int index) const;
    int parentOf(int node) const;
    int indexInParent(int node) const;
    TreeImage imageOf(int node) const;
    bool isChannel(int node) const { return isFileNode(node) && m_table->kind(node) == NodeKind::Channel; }

    ChannelTable* m_table = nullptr;
    std::vector<DiskNode> m_disk; // the root first
    QHash<ChannelKey, int> m_diskByKey;
    std::unique_ptr<ChannelSearch> m_search; // made at the first search of a list
    std::optional<SearchTree> m_found;
};
