/*
 * Parses the channel list file into a flat array of nodes that point into the file's own bytes by
 * offset and length. Loading copies no text; names and references are decoded only when asked for.
 * The constructor walks the lines once: addGroup and addChannel append nodes and count children,
 * and linkChildren lays each node's children out in one vector. Rows handed out by channelRow()
 * are kept decoded in m_rows. toBytes() writes every other line back from its bytes, and switches
 * the whole file to UTF-8 when a kept row needs it.
 */
#include "core/channels/ChannelTable.h"

#include "core/common/Cp1252.h"

#include <algorithm>
#include <cstring>

using ChannelFile::Encoding;

namespace {

// Fields 2..10 of a channel line, in file order.
constexpr QString ChannelRow::*kCells[ChannelFile::Fields - 1] = {
    &ChannelRow::name,   &ChannelRow::provider,    &ChannelRow::orbitalPosition,
    &ChannelRow::pmtPid, &ChannelRow::videoPid,    &ChannelRow::audioPid,
    &ChannelRow::pcrPid, &ChannelRow::teletextPid, &ChannelRow::caSystems,
};

// A text against bytes read one character per byte, without decoding them into a string.
bool sameAsCodePage(QStringView text, QByteArrayView bytes)
{
    if (text.size() != bytes.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() != Cp1252::decode(static_cast<unsigned char>(bytes[i])))
            return false;
    return true;
}

size_t lineCount(QByteArrayView text)
{
    size_t lines = 1;
    if (text.isEmpty())
        return lines; // memchr takes no null pointer, which an empty view may hold
    for (const char* at = text.data();
         (at = static_cast<const char*>(std::memchr(at, '\n', size_t(text.end() - at)))); ++at)
        ++lines;
    return lines;
}

} // namespace

ChannelTable::ChannelTable(QByteArray file, const ChannelFile::Pictures& pictures)
    : m_bytes(std::move(file)), m_encoding(ChannelFile::encodingOf(m_bytes))
{
    const QByteArrayView all(m_bytes);
    // Each line yields at most one node, so the reservation is never exceeded.
    m_nodes.reserve(lineCount(all));
    int number = 0;
    int group = TopLevel;
    // The mark is skipped so that the first line starts at its own text; a Windows-1252 file
    // starts at byte 0.
    qsizetype from = m_encoding == Encoding::Utf8 ? ChannelFile::Utf8Mark.size() : 0;
    while (from < all.size()) {
        qsizetype end = all.indexOf('\n', from);
        if (end < 0)
            end = all.size();
        QByteArrayView line = all.sliced(from, end - from);
        // One trailing CR is dropped, so both CR LF and LF endings read alike; an empty line makes
        // no node.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("%%%"))
            addGroup(NodeKind::Bouquet, line, number, group);
        else if (line.startsWith("%%>"))
            addGroup(NodeKind::Folder, line, number, group);
        else if (!line.isEmpty())
            addChannel(line, number, group, pictures);
        // After a last line without '\n', end is the file size and the loop stops.
        from = end + 1;
    }
    linkChildren();
}

void ChannelTable::addGroup(NodeKind kind, QByteArrayView line, int& number, int& group)
{
    const int index = size();
    Node node;
    node.kind = kind;
    // A group takes the next number and a channel the current one, so a group and its first
    // channel share a number. A first bouquet gets 1, its channels 1 and 2, and the next group 4.
    node.number = m_lastNumber = ++number;
    // A bouquet always sits at the top level. A folder goes under the current group, and group
    // then becomes the folder, so a folder that follows a folder sits inside it.
    node.parent = kind == NodeKind::Bouquet ? TopLevel : group;
    QByteArrayView name = line.sliced(3);
    if (kind == NodeKind::Folder) {
        // The text after the second "%%>", up to a third.
        const qsizetype second = name.indexOf("%%>");
        if (second >= 0) {
            name = name.sliced(second + 3);
            const qsizetype third = name.indexOf("%%>");
            if (third >= 0)
                name.truncate(third);
        }
    } else if (name.contains("%%%")) {
        // A bouquet name that itself holds "%%%" is kept decoded, with every "%%%" removed. text()
        // and groupLine() use this copy instead of the byte slice.
        m_oddNames.insert(index, ChannelFile::decode(line, m_encoding).remove(QStringLiteral("%%%")));
    }
    node.line = quint32(line.data() - m_bytes.constData());
    node.lineLength = quint32(line.size());
    node.name = quint32(name.data() - m_bytes.constData());
    node.nameLength = quint32(name.size());
    // Children are counted as nodes arrive, which gives each node its place for linkChildren()
    // without any sorting.
    node.indexInParent = node.parent == TopLevel ? m_topLevelCount++ : m_nodes[size_t(group)].childCount++;
    m_nodes.push_back(node);
    group = index;
}

void ChannelTable::addChannel(QByteArrayView line, int& number, int group,
                              const ChannelFile::Pictures& pictures)
{
    // One look at each byte: where the first ten fields end, and how many fields there are.
    qsizetype ends[ChannelFile::Fields];
    int fields = 1;
    // The scan stops after ten separators: ends holds at most ten positions, and fields reaches 11
    // for a longer line. The fields beyond the tenth are left to rowOf().
    for (const char* at = line.data(); fields <= ChannelFile::Fields;) {
        at = static_cast<const char*>(std::memchr(at, ';', size_t(line.end() - at)));
        if (!at)
            break;
        ends[fields++ - 1] = at++ - line.data();
    }
    // field(i) is empty for a field past the line's last one, and the last present field runs to
    // the line end. For "ref;name" fields is 2: field(0) is "ref", field(1) is "name", field(9) is
    // empty.
    const auto field = [&](int i) {
        if (i >= fields)
            return line.last(0);
        const qsizetype from = i == 0 ? 0 : ends[i - 1] + 1;
        return line.sliced(from, (i < fields - 1 ? ends[i] : line.size()) - from);
    };
    const QByteArrayView name = field(1);
    Node node;
    node.number = m_lastNumber = number++;
    node.parent = group;
    node.line = quint32(line.data() - m_bytes.constData());
    node.lineLength = quint32(line.size());
    node.name = quint32(name.data() - m_bytes.constData());
    node.nameLength = quint32(name.size());
    // A channel counts as scrambled when its tenth field, the conditional-access systems, is not
    // empty.
    node.image = pictures.of(field(0), !field(ChannelFile::Fields - 1).isEmpty());
    node.fields = quint8(fields);
    node.indexInParent = group == TopLevel ? m_topLevelCount++ : m_nodes[size_t(group)].childCount++;
    m_nodes.push_back(node);
}

void ChannelTable::linkChildren()
{
    // Top-level nodes take the first slots of m_children, then each node in file order gets a
    // block the size of its child count.
    qint32 next = m_topLevelCount;
    for (Node& node : m_nodes) {
        node.firstChild = next;
        next += node.childCount;
    }
    m_children.resize(size_t(next));
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        const qint32 first = node.parent == TopLevel ? 0 : m_nodes[size_t(node.parent)].firstChild;
        // indexInParent was handed out in file order, so each slot is filled exactly once.
        m_children[size_t(first) + size_t(node.indexInParent)] = qint32(i);
    }
}

int ChannelTable::childCount(int node) const
{
    return node == TopLevel ? m_topLevelCount : m_nodes[size_t(node)].childCount;
}

int ChannelTable::child(int node, int index) const
{
    const qint32 first = node == TopLevel ? 0 : m_nodes[size_t(node)].firstChild;
    return m_children[size_t(first) + size_t(index)];
}

QByteArrayView ChannelTable::bytes(quint32 at, quint32 length) const
{
    return QByteArrayView(m_bytes).sliced(at, length);
}

QByteArrayView ChannelTable::referenceOf(const Node& node) const
{
    const QByteArrayView line = lineOf(node);
    const qsizetype end = line.indexOf(';');
    // A line without ';' is all reference.
    return end < 0 ? line : line.first(end);
}

QString ChannelTable::text(int node) const
{
    // When no bouquet has such a name, the usual case, the map lookup is skipped.
    if (!m_oddNames.isEmpty()) {
        const auto odd = m_oddNames.constFind(node);
        if (odd != m_oddNames.cend())
            return *odd;
    }
    const Node& n = m_nodes[size_t(node)];
    return ChannelFile::decode(bytes(n.name, n.nameLength), m_encoding);
}

ChannelKey ChannelTable::key(int node) const
{
    const Node& n = m_nodes[size_t(node)];
    // A group is keyed by its name text and a channel by its reference decoded one character per
    // byte, which find() compares back byte by byte.
    return {n.number, NodeType::Channel,
            n.kind == NodeKind::Channel ? Cp1252::toUnicode(referenceOf(n)) : text(node)};
}

int ChannelTable::find(const ChannelKey& key) const
{
    if (key.type != NodeType::Channel)
        return -1;
    // Numbers never fall in file order, and at most a group and its first channel share one.
    auto it = std::lower_bound(m_nodes.begin(), m_nodes.end(), key.number,
                               [](const Node& node, int number) { return node.number < number; });
    // Every node with the number is tried by payload; the result is -1 when none matches.
    for (; it != m_nodes.end() && it->number == key.number; ++it) {
        const int node = int(it - m_nodes.begin());
        if (it->kind == NodeKind::Channel ? sameAsCodePage(key.payload, referenceOf(*it))
                                          : text(node) == key.payload)
            return node;
    }
    return -1;
}

ChannelRow ChannelTable::rowOf(const Node& node) const
{
    const ChannelFile::Pieces fields = ChannelFile::split(lineOf(node), ';');
    ChannelRow row;
    // Field 0, the reference, is not part of the row; it is written back from the line's own
    // bytes.
    for (qsizetype i = 1; i < std::min<qsizetype>(fields.size(), ChannelFile::Fields); ++i)
        row.*kCells[i - 1] = ChannelFile::decode(fields[i], m_encoding);
    // Fields beyond the tenth are kept in extraFields, so a row written back loses none of them.
    for (qsizetype i = ChannelFile::Fields; i < fields.size(); ++i)
        row.extraFields << ChannelFile::decode(fields[i], m_encoding);
    return row;
}

ChannelRow* ChannelTable::channelRow(const ChannelKey& key)
{
    const int node = find(key);
    if (node < 0 || kind(node) != NodeKind::Channel)
        return nullptr;
    auto row = m_rows.find(node);
    // A row is decoded on its first request and kept; toBytes() then writes it in place of the
    // line's bytes.
    if (row == m_rows.end())
        row = m_rows.emplace(node, rowOf(m_nodes[size_t(node)])).first;
    return &row->second;
}

bool ChannelTable::rowsFitCodePage() const
{
    // With no kept rows the answer is true, so an untouched table keeps its encoding.
    return std::all_of(m_rows.begin(), m_rows.end(), [](const auto& entry) {
        const ChannelRow& row = entry.second;
        return std::all_of(std::begin(kCells), std::end(kCells),
                           [&row](auto cell) { return Cp1252::fits(row.*cell); }) &&
               std::all_of(row.extraFields.begin(), row.extraFields.end(),
                           [](const QString& field) { return Cp1252::fits(field); });
    });
}

QByteArray ChannelTable::groupLine(int node) const
{
    const Node& n = m_nodes[size_t(node)];
    const auto odd = m_oddNames.constFind(node);
    return "%%%" + (odd != m_oddNames.cend() ? ChannelFile::encode(*odd, m_encoding)
                                             : bytes(n.name, n.nameLength).toByteArray());
}

void ChannelTable::appendChannelLine(QByteArray& out, int node, Encoding target) const
{
    const Node& n = m_nodes[size_t(node)];
    const auto row = m_rows.find(node);
    if (row == m_rows.end()) {
        // A line with fewer than ten fields is padded with ';': "ref;name" becomes
        // "ref;name;;;;;;;;", with nine separators.
        const qsizetype missing = std::max(0, ChannelFile::Fields - n.fields);
        if (target == m_encoding)
            out.append(lineOf(n)).append(missing, ';');
        else
            out += ChannelFile::toUtf8Line(lineOf(n).toByteArray() + QByteArray(missing, ';'));
        return;
    }
    // A kept row is written as exactly ten fields plus its extras, with the reference's bytes
    // unchanged.
    out += referenceOf(n);
    for (const auto cell : kCells)
        out.append(';').append(ChannelFile::encode(row->second.*cell, target));
    for (const QString& field : row->second.extraFields)
        out.append(';').append(ChannelFile::encode(field, target));
}

QByteArray ChannelTable::toBytes() const
{
    // A kept row with text the code page cannot write makes the whole file UTF-8; otherwise the
    // file keeps its encoding.
    Encoding target = rowsFitCodePage() ? m_encoding : Encoding::Utf8;
    // A Windows-1252 list whose first line begins with the bytes of the UTF-8 mark (a reference
    // that starts so, after blank lines) would read back as UTF-8 without them; UTF-8 keeps them.
    if (target == Encoding::Windows1252 && !m_nodes.empty() &&
        lineOf(m_nodes.front()).startsWith(ChannelFile::Utf8Mark))
        target = Encoding::Utf8;
    QByteArray out;
    out.reserve(m_bytes.size() + qsizetype(m_nodes.size()) * 2);
    if (target == Encoding::Utf8)
        out += ChannelFile::Utf8Mark;
    for (int node = 0; node < size(); ++node) {
        if (kind(node) == NodeKind::Channel) {
            appendChannelLine(out, node, target);
        } else {
            const QByteArray line = groupLine(node);
            // An unchanged line is copied as bytes while the encoding stays, and converted on its
            // own when the file turns UTF-8.
            out += target == m_encoding ? line : ChannelFile::toUtf8Line(line);
        }
        // Every line, the last one too, ends in CR LF, and empty lines of the file read are not
        // written again.
        out += "\r\n";
    }
    return out;
}
