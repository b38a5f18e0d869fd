#include "gui/channels/ChannelPanel.h"

#include "core/media/DiskBrowser.h"
#include "gui/channels/ChannelTree.h"
#include "gui/common/Named.h"
#include "gui/common/Twips.h"

#include <QApplication>
#include <QLabel>

ChannelPanel::ChannelPanel(QWidget* parent, DiskBrowser& browser)
    : HeaderPanel(parent, "ccont"), m_browser(browser)
{
    const Twips tw(this);
    tw.place(this, {-15, 0, WidthTwips, 5865});
    auto* title = named<QLabel>(this, "Label1", QStringLiteral("Channel List"));
    title->setFont(QFont(QStringLiteral("Verdana"), 8, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: white"));
    tw.place(title, {630, 210, 2385, 270});
    auto* close = new ClickLabel(this, "Label7");
    tw.place(close, {3060, 150, 330, 315});
    connect(close, &ClickLabel::clicked, this, &ChannelPanel::closeClicked);
    m_tree = new ChannelTree(this);
    tw.place(m_tree, {195, 510, 3225, 2535});
    connect(m_tree, &QAbstractItemView::doubleClicked, this, &ChannelPanel::activated);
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
    m_tree->resize(m_tree->width(), height);
}
