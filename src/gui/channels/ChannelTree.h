#pragma once

#include "core/channels/ChannelFile.h"
#include "core/media/DiskListing.h"

#include <QHash>
#include <QTreeWidget>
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

// The channel tree (TreeView2): the nodes of the channel list file, then the receiver's root node
// and what the file browser hangs under it. Nodes are kept by key and in the order they were
// added, which is how switch requests count them and how the tree is saved.
class ChannelTree : public QTreeWidget
{
public:
    explicit ChannelTree(QWidget* parent);

    void clearNodes();
    // The nodes read from the channel list file and the root node after them, added in one go.
    void load(const ChannelList& list);
    // Adds the entries under the folder node of that key; an entry whose key is taken (two
    // entries for one folder) is given the next free number.
    void addDiskNodes(const QString& folderKey, std::vector<DiskEntry> nodes);

    int nodesFromFile() const { return m_fromFile; } // Text2
    std::vector<SavedNode> savedNodes() const;

    std::optional<TreeNode> selected() const;
    bool select(const QString& key);
    // Counting from 1 over all nodes in the order they were added.
    bool selectNumber(int number);
    // The node before (-1) or after (+1) the one with that key, under the same parent.
    bool selectSibling(const QString& key, int offset);
    void scrollToSelected();
    void expand(const QString& key);
    void setImage(const QString& key, TreeImage image);
    bool contains(const QString& key) const { return m_byKey.contains(key); }

private:
    QTreeWidgetItem* make(const ChannelKey& key, const QString& text, TreeImage image, const QColor& back,
                          bool bold);
    static TreeNode nodeOf(const QTreeWidgetItem* item);

    std::vector<QTreeWidgetItem*> m_nodes;
    QHash<QString, QTreeWidgetItem*> m_byKey;
    int m_fromFile = 0;
};
