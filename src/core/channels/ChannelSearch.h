#pragma once

#include "core/channels/ChannelTable.h"

#include <QString>
#include <vector>

// Finding channels by name as the user types: every channel's name of a channel table folded once
// (letter case, accents and other marks set aside, in any script), then each search one scan of
// them. Separator entries are not channels and are never found.
class ChannelSearch
{
public:
    explicit ChannelSearch(const ChannelTable& table);

    // The channels whose names contain the text, in file order; none for an empty text.
    std::vector<int> find(QStringView text) const;

    // A text as searches compare it: decomposed (compatibility forms too), without its marks,
    // case-folded.
    static QString folded(QStringView text);

private:
    QString m_names;               // the folded names, each ended by a NUL
    std::vector<qint32> m_nodes;   // the channel of each name
    std::vector<qsizetype> m_ends; // where each name's NUL is
};

// The part of a channel table's tree that a search leaves: the channels found and the groups above
// them, each in its place among those that stay.
class SearchTree
{
public:
    SearchTree(const ChannelTable& table, const std::vector<int>& channels);

    bool contains(int node) const { return m_index[size_t(node)] >= 0; }
    int childCount(int node) const;
    int child(int node, int index) const;
    int indexInParent(int node) const { return m_index[size_t(node)]; }

private:
    std::vector<qint32> m_index; // each node's place under its parent; -1 when it is left out
    std::vector<qint32> m_first; // where a node's children start in m_children
    std::vector<qint32> m_count;
    std::vector<qint32> m_children; // the top level first
    int m_topLevelCount = 0;
};
