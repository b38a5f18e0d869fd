#pragma once

#include "gui/common/Panels.h"

class ChannelTree;
class DiskBrowser;
struct TreeNode;

// The channel column (ccont): its title (Label1), the click area over its close mark (Label7)
// and the channel tree. The EPG overview panel lives in it too, at its bottom.
class ChannelPanel : public HeaderPanel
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
    void closeClicked();
    void activated(); // a node was double-clicked

private:
    void setBusy(bool busy);

    ChannelTree* m_tree;
    DiskBrowser& m_browser;
    bool m_busy = false;
};
