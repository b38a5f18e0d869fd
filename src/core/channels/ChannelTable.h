#pragma once

#include "core/channels/ChannelFile.h"

#include <QHash>
#include <QStringList>
#include <unordered_map>

// What the program knows of a channel beyond the tree (ListView1): its name and the cells that the
// channel list file carries from one run to the next. Cells left empty are learnt from the
// programme map; a cell the user filled in overrides what the map says.
struct ChannelRow
{
    QString name;
    QString pmtPid;
    QString videoPid;
    QString audioPid;
    QString pcrPid;
    QString teletextPid;
    QString provider;
    QString orbitalPosition;
    QString caSystems;       // conditional-access system IDs, each followed by ":"; empty when free
    QStringList extraFields; // fields past the tenth of a hand-made line, written back as read
};

enum class NodeKind : quint8
{
    Bouquet,
    Folder,
    Channel
};

// The channel list file in memory (see ChannelFile.h): its bouquets, folders and channels as the
// tree's nodes, numbered in file order, and each channel's row. The file's bytes are kept once;
// a node is a few numbers into them, and a channel's row is taken apart only when it is asked
// for. Such rows are kept, and what playing writes into them reaches the file when it is saved.
//
// Keys: bouquets, folders and channels share one running number: a group takes the next number
// and its first channel reuses it, so the first bouquet and its first channel are both 000001K
// (their payloads differ: a group's name, a channel's reference). Lines the download never writes
// are kept: a channel line with fewer fields reads with the rest empty and is saved with all ten,
// one with more keeps the extra fields; a folder line without its second "%%>" takes the text
// after the first; channels before any bouquet stand at the top level. Groups are saved as
// bouquet lines, so a folder comes back as a bouquet.
class ChannelTable
{
public:
    static constexpr int TopLevel = -1; // the parent of top-level nodes

    ChannelTable() = default;
    ChannelTable(QByteArray file, const ChannelFile::Pictures& pictures);

    int size() const { return int(m_nodes.size()); } // Text2
    NodeKind kind(int node) const { return m_nodes[size_t(node)].kind; }
    TreeImage image(int node) const { return m_nodes[size_t(node)].image; }
    void setImage(int node, TreeImage image) { m_nodes[size_t(node)].image = image; }
    int parent(int node) const { return m_nodes[size_t(node)].parent; }
    int indexInParent(int node) const { return m_nodes[size_t(node)].indexInParent; }
    int childCount(int node) const;
    int child(int node, int index) const;
    QString text(int node) const;
    ChannelKey key(int node) const;
    // The node of a key, -1 for none.
    int find(const ChannelKey& key) const;
    // The receiver's "Dreambox" node, which follows the file's nodes.
    ChannelKey rootKey() const { return {m_lastNumber, NodeType::Folder, QStringLiteral("Dreambox")}; }

    // The row of a channel; null for any other node or key.
    ChannelRow* channelRow(const ChannelKey& key);

    ChannelFile::Encoding encoding() const { return m_encoding; }
    // The file again, with what playing learnt. A Windows-1252 file becomes UTF-8 when a cell
    // holds a character the code page lacks.
    QByteArray toBytes() const;

private:
    struct Node
    {
        quint32 line = 0; // where the line starts in the file's bytes
        quint32 lineLength = 0;
        quint32 name = 0; // where the shown name starts in the file's bytes
        quint32 nameLength = 0;
        qint32 number = 0;
        qint32 parent = TopLevel;
        qint32 indexInParent = 0;
        qint32 firstChild = 0; // into m_children
        qint32 childCount = 0;
        NodeKind kind = NodeKind::Channel;
        TreeImage image = TreeImage::Group;
        quint8 fields = 0; // of a channel line, counted up to 255
    };

    void addGroup(NodeKind kind, QByteArrayView line, int& number, int& group);
    void addChannel(QByteArrayView line, int& number, int group, const ChannelFile::Pictures& pictures);
    void linkChildren();
    QByteArrayView bytes(quint32 at, quint32 length) const;
    QByteArrayView lineOf(const Node& node) const { return bytes(node.line, node.lineLength); }
    QByteArrayView referenceOf(const Node& node) const;
    ChannelRow rowOf(const Node& node) const;
    bool rowsFitCodePage() const;
    QByteArray groupLine(int node) const;
    void appendChannelLine(QByteArray& out, int node, ChannelFile::Encoding target) const;

    QByteArray m_bytes;
    std::vector<Node> m_nodes;
    std::vector<qint32> m_children; // the top level, then each group's children in order
    int m_topLevelCount = 0;
    int m_lastNumber = 0;
    ChannelFile::Encoding m_encoding = ChannelFile::Encoding::Windows1252;
    QHash<int, QString> m_oddNames;             // bouquet names that are no piece of their line
    std::unordered_map<int, ChannelRow> m_rows; // the rows asked for; their addresses stay
};
