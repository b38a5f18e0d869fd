#include "ChannelTree.h"

#include "main/Panels.h"

namespace {
constexpr int KeyRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
} // namespace

void ChannelTree::clear()
{
    m_view->clear();
    m_nodes.clear();
    m_byKey.clear();
}

QTreeWidgetItem* ChannelTree::make(const QString& key, const QString& text, int image, const QColor& back,
                                   bool bold)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, KeyRole, key);
    setImage(item, image);
    item->setBackground(0, back);
    item->setForeground(0, Colours::Text);
    if (bold) {
        QFont font = m_view->font();
        font.setBold(true);
        item->setFont(0, font);
    }
    m_nodes.push_back(item);
    m_byKey.insert(key, item);
    return item;
}

void ChannelTree::addFromFile(const ChannelList& list)
{
    const size_t first = m_nodes.size();
    QList<QTreeWidgetItem*> topLevel;
    std::vector<QList<QTreeWidgetItem*>> children(list.nodes.size());
    for (size_t i = 0; i < list.nodes.size(); ++i) {
        const ChannelNode& node = list.nodes[i];
        const QColor back = node.kind == NodeKind::Channel ? Colours::ChannelBack : Colours::Panel;
        QTreeWidgetItem* item = make(node.key, node.text, node.image, back, node.bold);
        (node.parent < 0 ? topLevel : children[size_t(node.parent)]).append(item);
    }
    for (size_t i = 0; i < list.nodes.size(); ++i)
        if (!children[i].isEmpty())
            m_nodes[first + i]->addChildren(children[i]);
    m_view->addTopLevelItems(topLevel);
}

QTreeWidgetItem* ChannelTree::add(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                                  const QColor& back, bool bold)
{
    QTreeWidgetItem* item = make(key, text, image, back, bold);
    if (parent)
        parent->addChild(item);
    else
        m_view->addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* ChannelTree::at(int index) const
{
    return index >= 0 && index < count() ? m_nodes[size_t(index)] : nullptr;
}

std::vector<std::pair<QString, QString>> ChannelTree::firstNodes(int n) const
{
    std::vector<std::pair<QString, QString>> nodes;
    for (int i = 0; i < std::min(n, count()); ++i)
        nodes.emplace_back(key(m_nodes[size_t(i)]), m_nodes[size_t(i)]->text(0));
    return nodes;
}

QString ChannelTree::key(const QTreeWidgetItem* item)
{
    return item->data(0, KeyRole).toString();
}

int ChannelTree::image(const QTreeWidgetItem* item)
{
    return item->data(0, ImageRole).toInt();
}

void ChannelTree::setImage(QTreeWidgetItem* item, int image)
{
    item->setData(0, ImageRole, image);
    item->setIcon(0, treeImage(image));
}

QTreeWidgetItem* ChannelTree::sibling(QTreeWidgetItem* item, int offset)
{
    QTreeWidgetItem* parent = item->parent();
    QTreeWidget* view = item->treeWidget();
    const int index = (parent ? parent->indexOfChild(item) : view->indexOfTopLevelItem(item)) + offset;
    if (index < 0)
        return nullptr;
    return parent ? parent->child(index) : view->topLevelItem(index);
}
