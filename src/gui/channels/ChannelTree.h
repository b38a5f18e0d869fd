#pragma once

#include "channels/ChannelFile.h"

#include <QColor>
#include <QHash>
#include <QTreeWidget>
#include <vector>

// The channel tree's nodes by key and in the order they were added, over the tree widget.
// A node's key and picture number travel with its item.
class ChannelTree
{
public:
    explicit ChannelTree(QTreeWidget* view) : m_view(view) {}

    void clear();
    // The nodes read from the channel list file, added in one go (fast for long lists).
    void addFromFile(const ChannelList& list);
    QTreeWidgetItem* add(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                         const QColor& back = QColor(237, 242, 243), bool bold = false);

    QTreeWidgetItem* find(const QString& key) const { return m_byKey.value(key); }
    // Counting from 0 in the order the nodes were added.
    QTreeWidgetItem* at(int index) const;
    int count() const { return int(m_nodes.size()); }
    // Key and text of the first n nodes, in the order they were added.
    std::vector<std::pair<QString, QString>> firstNodes(int n) const;

    static QString key(const QTreeWidgetItem* item);
    static int image(const QTreeWidgetItem* item);
    static void setImage(QTreeWidgetItem* item, int image);
    // The node before or after one under the same parent, or nullptr.
    static QTreeWidgetItem* sibling(QTreeWidgetItem* item, int offset);

private:
    QTreeWidgetItem* make(const QString& key, const QString& text, int image, const QColor& back, bool bold);

    QTreeWidget* m_view;
    std::vector<QTreeWidgetItem*> m_nodes;
    QHash<QString, QTreeWidgetItem*> m_byKey;
};
