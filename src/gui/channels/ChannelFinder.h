#pragma once

#include <QObject>

class ChannelTree;
class QKeyEvent;
class QLineEdit;

// Finding a channel by typing, in the search field over the channel tree. Ctrl+F, or typing while
// the tree has the keyboard, opens the field; as its text changes the tree shows only the channels
// whose names hold it, with their groups, the first of them selected. Up and Down (and the page
// keys) move through them while the typing goes on; Enter and a double-click play the selected one,
// as in the whole tree. Escape closes the field and shows the whole tree again. Ctrl+F belongs to
// the search only while the tree or the field has the keyboard (elsewhere it is Fullscreen).
class ChannelFinder final : public QObject
{
    Q_OBJECT
public:
    ChannelFinder(ChannelTree& tree, QLineEdit& field, QObject* parent = nullptr);

Q_SIGNALS:
    void fieldShown(bool shown);
    void closed(); // the whole tree is back

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMine(const QKeyEvent& key, const QObject* watched) const;
    bool treeKey(const QKeyEvent& key);
    bool fieldKey(QKeyEvent& key);
    void open(const QString& text);
    void close();

    ChannelTree& m_tree;
    QLineEdit& m_field;
};
