/*
 * Lets the user filter the channel tree by typing into a field that is hidden until needed. One
 * event filter watches both the tree and the field. Printable keys or Ctrl+F on the tree open the
 * field, and the field's text drives ChannelTree::showMatching. Arrow and page keys typed in the
 * field go on to the tree, and Escape empties and hides the field.
 */
#include "gui/channels/ChannelFinder.h"

#include "gui/channels/ChannelTree.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isFind(const QKeyEvent& key)
{
    return key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_F);
}

// A key that types text into the field rather than acting on the tree.
bool typesText(const QKeyEvent& key)
{
    const QString text = key.text();
    // Space and control characters are excluded, so Space, Enter and Tab keep their tree meanings.
    // Any Ctrl, Alt or Meta combination is left to shortcuts.
    return !text.isEmpty() && text.front().isPrint() && !text.front().isSpace() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool movesSelection(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

ChannelFinder::ChannelFinder(ChannelTree& tree, QLineEdit& field, QObject* parent)
    : QObject(parent), m_tree(tree), m_field(field)
{
    m_field.hide();
    m_tree.installEventFilter(this);
    m_field.installEventFilter(this);
    connect(&m_field, &QLineEdit::textChanged, &m_tree, &ChannelTree::showMatching);
}

// Keys the window's shortcuts would otherwise take (Ctrl+F is Fullscreen).
bool ChannelFinder::isMine(const QKeyEvent& key, const QObject* watched) const
{
    return isFind(key) || (watched == &m_field && key.key() == Qt::Key_Escape);
}

bool ChannelFinder::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut override comes before the key press. Accepting it keeps the window's shortcuts
    // from taking Ctrl+F, or Escape in the field.
    if (event->type() == QEvent::ShortcutOverride) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (!isMine(key, watched))
            return false;
        key.accept(); // comes back as a key press
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    return watched == &m_tree ? treeKey(key) : fieldKey(key);
}

bool ChannelFinder::treeKey(const QKeyEvent& key)
{
    if (isFind(key))
        open({});
    else if (typesText(key))
        open(key.text());
    else
        return false;
    return true;
}

bool ChannelFinder::fieldKey(QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape)
        close();
    else if (isFind(key))
        m_field.selectAll();
    else if (movesSelection(key))
        QCoreApplication::sendEvent(&m_tree, &key);
    else
        return false;
    return true;
}

void ChannelFinder::open(const QString& text)
{
    // fieldShown fires only when the field actually appears, so the panel re-lays out once per
    // opening, not on every typed key.
    if (m_field.isHidden()) {
        m_field.show();
        Q_EMIT fieldShown(true);
    }
    m_field.setFocus();
    if (text.isEmpty())
        m_field.selectAll();
    else
        m_field.insert(text);
}

void ChannelFinder::close()
{
    m_field.clear(); // the whole tree again
    m_field.hide();
    Q_EMIT fieldShown(false);
    m_tree.setFocus();
    Q_EMIT closed();
}
