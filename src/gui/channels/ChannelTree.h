#pragma once

#include "gui/channels/ChannelTreeModel.h"

#include <QTreeView>
#include <optional>

// The channel tree (TreeView2): the nodes of the channel list file, then the receiver's root node
// and what the file browser hangs under it, shown from the compact model. Nodes are found by key,
// and counted in the order they were added, which is how switch requests count them.
class ChannelTree final : public QTreeView
{
    Q_OBJECT
public:
    explicit ChannelTree(QWidget* parent);

    void clearNodes();
    // The nodes of the channel table and the root node after them, in one go; the table must
    // stay until the next clearNodes().
    void load(ChannelTable& table);
    // Adds the entries under the folder node of that key.
    void addDiskNodes(const QString& folderKey, std::vector<DiskEntry> nodes);

    int nodesFromFile() const { return m_model->fileNodes(); } // Text2

    std::optional<TreeNode> selected() const;
    bool select(const QString& key);
    // Counting from 1 over all nodes in the order they were added.
    bool selectNumber(int number);
    // The node before (-1) or after (+1) the one with that key, under the same parent.
    bool selectSibling(const QString& key, int offset);
    void scrollToSelected();
    void expand(const QString& key);
    void setImage(const QString& key, TreeImage image);
    bool contains(const QString& key) const { return nodeOf(key) >= 0; }

    // Shows only the channels whose names contain the text, with their groups open, the first of
    // them selected; an empty text shows the whole tree again, closed.
    void showMatching(const QString& text);

private:
    int nodeOf(const QString& key) const;

    ChannelTreeModel* m_model;
};
