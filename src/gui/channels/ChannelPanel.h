#pragma once

#include "gui/common/Panels.h"

class ChannelTree;
class DiskBrowser;
class QLineEdit;
struct TreeNode;

// The channel column (ccont): its title (Label1), the click area over its close mark (Label7)
// and the channel tree, with the search field (channelSearch) over it while the user looks for a
// channel. The EPG overview panel lives in it too, at its bottom.
class ChannelPanel final : public HeaderPanel
{
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(ChannelPanel)

    static constexpr int WidthTwips = 3555;

    ChannelPanel(QWidget* parent, DiskBrowser& browser);
    ~ChannelPanel() override;

    ChannelTree& tree() { return *m_tree; }
    // Lists a folder of the receiver's disk under its node, with the busy pointer meanwhile.
    void listFolder(const TreeNode& folder, const QString& boxRoot);
    // The tree's height, in pixels, as the layout gives it.
    void setTreeHeight(int height);

Q_SIGNALS:
    void activated();    // a node was double-clicked
    void searchClosed(); // the whole tree is back

private:
    void setBusy(bool busy);
    void placeTree();

    ChannelTree* m_tree;
    QLineEdit* m_search;
    QRect m_treeArea; // the tree's, with the search field when it shows
    DiskBrowser& m_browser;
    bool m_busy = false;
};
