/*
 * Builds the channel column: the tree, the search field over it, and the busy pointer shown during
 * disk listings. Geometry is given in twips and converted by Twips. m_treeArea keeps the combined
 * rectangle, and placeTree splits it between field and tree when the field shows or hides or the
 * height changes.
 */
#include "gui/channels/ChannelPanel.h"

#include "core/media/DiskBrowser.h"
#include "gui/channels/ChannelFinder.h"
#include "gui/channels/ChannelTree.h"
#include "gui/common/Named.h"
#include "gui/common/Twips.h"

#include <QApplication>
#include <QLineEdit>

ChannelPanel::ChannelPanel(QWidget* parent, DiskBrowser& browser)
    : HeaderPanel(
          parent, "ccont",
          {"Label1", QStringLiteral("Channel List"), {630, 210, 2385, 270}, "Label7", {3060, 150, 330, 315}}),
      m_browser(browser)
{
    const Twips tw(this);
    tw.place(this, {-15, 0, WidthTwips, 5865});
    m_tree = new ChannelTree(this);
    tw.place(m_tree, {195, 510, 3225, 2535});
    m_treeArea = m_tree->geometry();
    connect(m_tree, &QAbstractItemView::doubleClicked, this, &ChannelPanel::activated);
    m_search = named<QLineEdit>(this, "channelSearch");
    m_search->setPlaceholderText(QStringLiteral("Find a channel"));
    m_search->setClearButtonEnabled(true);
    auto* finder = new ChannelFinder(*m_tree, *m_search, this);
    connect(finder, &ChannelFinder::fieldShown, this, &ChannelPanel::placeTree);
    connect(finder, &ChannelFinder::closed, this, &ChannelPanel::searchClosed);
    // The busy pointer set by listFolder is cleared here, when the listing arrives, not when the
    // request is sent.
    connect(&m_browser, &DiskBrowser::listed, this,
            [this](const QString& folderKey, const std::vector<DiskEntry>& entries) {
                m_tree->addDiskNodes(folderKey, entries);
                m_tree->expand(folderKey);
                setBusy(false);
            });
}

ChannelPanel::~ChannelPanel()
{
    setBusy(false);
}

void ChannelPanel::listFolder(const TreeNode& folder, const QString& boxRoot)
{
    setBusy(true);
    m_browser.list(folder.key, diskFolderOf(folder.key, boxRoot));
}

void ChannelPanel::setBusy(bool busy)
{
    // Qt stacks override cursors, so without this guard a repeated setBusy(true) would need two
    // restores. The destructor relies on the guard to pop only a pointer that is still pushed.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ChannelPanel::setTreeHeight(int height)
{
    m_treeArea.setHeight(height);
    placeTree();
}

void ChannelPanel::placeTree()
{
    const int field = m_search->isHidden() ? 0 : m_search->sizeHint().height();
    m_search->setGeometry(m_treeArea.x(), m_treeArea.y(), m_treeArea.width(), field);
    QRect tree = m_treeArea.adjusted(0, field, 0, 0);
    // An area shorter than the field would give a negative height. For example, a 20 px area with
    // a 24 px field gives -4, clamped to 0.
    tree.setHeight(std::max(0, tree.height()));
    m_tree->setGeometry(tree);
}
