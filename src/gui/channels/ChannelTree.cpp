/*
 * Wraps ChannelTreeModel in a tree view and translates key strings into the model's node numbers.
 * Each key-based call parses the key and asks the model for its node, which is -1 when unknown or
 * unparsable. It then makes a model index, and an invalid index leaves the view unchanged.
 */
#include "gui/channels/ChannelTree.h"

#include "gui/common/Named.h"
#include "gui/common/Panels.h"

ChannelTree::ChannelTree(QWidget* parent) : QTreeView(parent), m_model(new ChannelTreeModel(this))
{
    setObjectName(QStringLiteral("TreeView2"));
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setUniformRowHeights(true); // a long list lays out without asking every row its size
    setColours(this, Colours::Panel, Colours::Text);
    setModel(m_model);
}

void ChannelTree::clearNodes()
{
    m_model->clear();
}

void ChannelTree::load(ChannelTable& table)
{
    m_model->load(table);
}

void ChannelTree::addDiskNodes(const QString& folderKey, std::vector<DiskEntry> nodes)
{
    const int folder = nodeOf(folderKey);
    if (folder >= 0)
        m_model->addDiskNodes(folder, std::move(nodes));
}

int ChannelTree::nodeOf(const QString& key) const
{
    const std::optional<ChannelKey> parsed = ChannelKey::parse(key);
    return parsed ? m_model->find(*parsed) : -1;
}

std::optional<TreeNode> ChannelTree::selected() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return m_model->node(ChannelTreeModel::nodeOf(current));
}

bool ChannelTree::select(const QString& key)
{
    const QModelIndex index = m_model->indexOf(nodeOf(key));
    if (index.isValid())
        setCurrentIndex(index);
    return index.isValid();
}

bool ChannelTree::selectNumber(int number)
{
    // Numbers count from 1 and nodes from 0, so request 5 selects node 4. Zero or a number past
    // the last node gives an invalid index, and the selection stays.
    const QModelIndex index = m_model->indexOf(number - 1);
    if (index.isValid())
        setCurrentIndex(index);
    return index.isValid();
}

bool ChannelTree::selectSibling(const QString& key, int offset)
{
    const QModelIndex index = m_model->indexOf(nodeOf(key));
    // Past either end siblingAtRow gives an invalid index, so stepping off the first or last child
    // changes nothing.
    const QModelIndex sibling = index.isValid() ? index.siblingAtRow(index.row() + offset) : QModelIndex();
    if (sibling.isValid())
        setCurrentIndex(sibling);
    return sibling.isValid();
}

void ChannelTree::scrollToSelected()
{
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void ChannelTree::expand(const QString& key)
{
    QTreeView::expand(m_model->indexOf(nodeOf(key)));
}

void ChannelTree::setImage(const QString& key, TreeImage image)
{
    const int node = nodeOf(key);
    if (node >= 0)
        m_model->setImage(node, image);
}

void ChannelTree::showMatching(const QString& text)
{
    const int first = m_model->search(text);
    // An empty text ends the search with a model reset, so the tree shows collapsed and nothing
    // more is done. A text with no match still expands, and indexOf(-1) clears the current index.
    if (!m_model->searching())
        return;
    expandAll();
    setCurrentIndex(m_model->indexOf(first));
    scrollTo(currentIndex());
}
