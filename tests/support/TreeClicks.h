#pragma once

#include <QTreeWidget>
#include <QtTest/QTest>

// Double-clicks the first node of the tree with that text, as a user does to play it; false when
// there is none.
inline bool doubleClickNode(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    tree->scrollToItem(found.front());
    tree->doItemsLayout(); // the expanded branch gets its place now, not at the next paint
    const QRect place = tree->visualItemRect(found.front());
    if (!tree->viewport()->rect().contains(place.center()))
        return false;
    // A double click starts with a click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    return true;
}
