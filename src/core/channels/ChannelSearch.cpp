/*
 * Folds every channel name into one long string, each name ended by a NUL. A search is then a
 * repeated indexOf over that string, and a binary search in the end positions maps each hit back
 * to its node. SearchTree keeps only the found channels and the groups above them. It rebuilds the
 * flat child layout a ChannelTable uses: a place for each node under its parent, a start for each
 * node in one shared child vector, and the top level first.
 */
#include "core/channels/ChannelSearch.h"

#include <algorithm>

namespace {

bool isMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// One character as searches compare it, added to the text: decomposed (compatibility forms
// too), its marks left out, case-folded. Characters beyond the basic plane stay as they are.
void appendFolded(QString& out, QChar c)
{
    // ASCII is lowered directly, which spares the Unicode lookups in the common case.
    if (c.unicode() < 0x80) {
        out += c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + 32) : c;
    } else if (c.decompositionTag() != QChar::NoDecomposition) {
        for (const QChar part : c.decomposition())
            appendFolded(out, part);
    } else if (!isMark(c) && !c.isNull()) {
        out += c.toCaseFolded();
    }
}

void appendFolded(QString& out, QStringView text)
{
    for (const QChar c : text)
        appendFolded(out, c);
}

} // namespace

QString ChannelSearch::folded(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    appendFolded(plain, text);
    return plain;
}

ChannelSearch::ChannelSearch(const ChannelTable& table)
{
    for (int node = 0; node < table.size(); ++node) {
        // Only channel lines can be searched, and separator entries (picture None) are left out.
        if (table.kind(node) != NodeKind::Channel || table.image(node) == TreeImage::None)
            continue;
        appendFolded(m_names, table.text(node));
        m_ends.push_back(m_names.size());
        m_names += QChar(0); // never in a folded text: no match runs into the next name
        m_nodes.push_back(node);
    }
}

std::vector<int> ChannelSearch::find(QStringView text) const
{
    const QString wanted = folded(text);
    std::vector<int> found;
    if (wanted.isEmpty())
        return found;
    for (qsizetype at = 0; (at = m_names.indexOf(wanted, at)) >= 0;) {
        // upper_bound finds the first name end after the hit: with ends {5, 12}, a hit at 7
        // belongs to name 1. A hit cannot start on a NUL, since the wanted text holds none.
        const auto name = size_t(std::upper_bound(m_ends.begin(), m_ends.end(), at) - m_ends.begin());
        found.push_back(m_nodes[name]);
        // Jumping past this name's NUL reports each channel once, however often the text occurs in
        // its name.
        at = m_ends[name] + 1; // on with the next name
    }
    return found;
}

SearchTree::SearchTree(const ChannelTable& table, const std::vector<int>& channels)
    : m_index(size_t(table.size()), -1), m_first(size_t(table.size()), 0), m_count(size_t(table.size()), 0)
{
    constexpr int kTopLevel = ChannelTable::TopLevel;
    // The climb stops at a node already marked, since the groups above it were marked with it.
    for (const int channel : channels) // each with the groups above it
        for (int node = channel; node != kTopLevel && m_index[size_t(node)] < 0; node = table.parent(node))
            m_index[size_t(node)] = 0;
    // File order has every parent before its children, and siblings in their order.
    for (int node = 0; node < table.size(); ++node) {
        if (!contains(node))
            continue;
        const int parent = table.parent(node);
        // In file order the kept siblings are numbered 0, 1, 2 … while each parent's kept children
        // are counted.
        m_index[size_t(node)] = parent == kTopLevel ? m_topLevelCount++ : m_count[size_t(parent)]++;
    }
    // Each node gets a block after the top-level entries, sized by its count of kept children; a
    // node without kept children gets an empty block.
    qint32 next = m_topLevelCount;
    for (int node = 0; node < table.size(); ++node) {
        m_first[size_t(node)] = next;
        next += m_count[size_t(node)];
    }
    m_children.resize(size_t(next));
    for (int node = 0; node < table.size(); ++node) {
        if (!contains(node))
            continue;
        const int parent = table.parent(node);
        const qint32 first = parent == kTopLevel ? 0 : m_first[size_t(parent)];
        // Each kept node lands in its parent's block at its own index, so every slot is filled
        // once.
        m_children[size_t(first) + size_t(m_index[size_t(node)])] = node;
    }
}

int SearchTree::childCount(int node) const
{
    return node == ChannelTable::TopLevel ? m_topLevelCount : m_count[size_t(node)];
}

int SearchTree::child(int node, int index) const
{
    const qint32 first = node == ChannelTable::TopLevel ? 0 : m_first[size_t(node)];
    return m_children[size_t(first) + size_t(index)];
}
