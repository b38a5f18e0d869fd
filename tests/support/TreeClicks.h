#pragma once

#include <QTreeView>
#include <QtTest/QTest>

// The first node of the tree with that text, anywhere in it; invalid when there is none.
inline QModelIndex findNode(const QTreeView* tree, const QString& text)
{
    const QAbstractItemModel* model = tree->model();
    if (model->rowCount() == 0)
        return {};
    const QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.front();
}

// The texts of a node's children (of the top level for an invalid node), in order.
inline QStringList childTexts(const QTreeView* tree, const QModelIndex& node = {})
{
    QStringList texts;
    for (int row = 0; row < tree->model()->rowCount(node); ++row)
        texts << tree->model()->index(row, 0, node).data().toString();
    return texts;
}

// The text of the node the tree has selected, empty for none.
inline QString selectedText(const QTreeView* tree)
{
    return tree->currentIndex().data().toString();
}

// Double-clicks the first node of the tree with that text, as a user does to play it; false when
// there is none.
inline bool doubleClickNode(QTreeView* tree, const QString& text)
{
    const QModelIndex found = findNode(tree, text);
    if (!found.isValid())
        return false;
    tree->scrollTo(found);
    tree->doItemsLayout(); // the expanded branch gets its place now, not at the next paint
    const QRect place = tree->visualRect(found);
    if (!tree->viewport()->rect().contains(place.center()))
        return false;
    // A double click starts with a click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    return true;
}
