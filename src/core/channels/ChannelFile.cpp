#include "ChannelFile.h"

#include "common/Cp1252.h"
#include "media/MediaType.h"

namespace {

constexpr int kFields = 10;

// File fields 3..10 in the order of the table's sub-items they fill.
constexpr ChannelRow::SubItem kFieldSubItems[kFields] = {
    ChannelRow::SubItem(0), ChannelRow::SubItem(0), ChannelRow::Provider, ChannelRow::Satpos, ChannelRow::Pmt,
    ChannelRow::VPid,       ChannelRow::APid,       ChannelRow::PPid,     ChannelRow::TPid,   ChannelRow::Ca,
};

ChannelRow rowOf(const QStringList& fields)
{
    ChannelRow row;
    row.text = fields.value(1);
    for (int i = 2; i < kFields; ++i)
        row[kFieldSubItems[i]] = fields.value(i);
    row[ChannelRow::Apids] = QStringLiteral("APIDS");
    row.extraFields = fields.mid(kFields);
    return row;
}

QString lineOf(const QString& reference, const ChannelRow& row)
{
    QStringList fields{reference, row.text};
    for (int i = 2; i < kFields; ++i)
        fields << row[kFieldSubItems[i]];
    return (fields + row.extraFields).join(u';');
}

} // namespace

QString keyPrefix(int number, QChar type)
{
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) + type;
}

int channelImage(const QString& reference, const QString& ca, const QString& s_audiolist,
                 const QString& s_videolist)
{
    const QStringList fields = reference.split(u':');
    if (fields.value(1) == QLatin1String("64"))
        return 0;
    const bool audio = fields.value(2) == QLatin1String("2") ||
                       mediatype(reference, s_audiolist, s_videolist) == QLatin1String("audio");
    return (audio ? 4 : 3) + (ca.isEmpty() ? 0 : 2);
}

ChannelList readChannelFile(const QByteArray& bytes, const QString& s_audiolist, const QString& s_videolist)
{
    ChannelList list;
    int number = 0;
    int lastPrefix = 0;
    int group = -1;
    const auto addGroup = [&](NodeKind kind, const QString& name, int parent) {
        ++number;
        lastPrefix = number;
        list.nodes.push_back({keyPrefix(number, u'K') + name, name, parent, kind, 2, false});
        return int(list.nodes.size()) - 1;
    };

    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        const QString line = Cp1252::toUnicode(raw);
        if (line.startsWith(QLatin1String("%%%"))) {
            group = addGroup(NodeKind::Bouquet, QString(line).remove(QStringLiteral("%%%")), -1);
        } else if (line.startsWith(QLatin1String("%%>"))) {
            const QStringList pieces = line.split(QStringLiteral("%%>"));
            group = addGroup(NodeKind::Folder, pieces.value(2, pieces.value(1)), group);
        } else {
            const QStringList fields = line.split(u';');
            const QString key = keyPrefix(number, u'K') + fields[0];
            lastPrefix = number;
            ChannelRow row = rowOf(fields);
            const int image = channelImage(fields[0], row[ChannelRow::Ca], s_audiolist, s_videolist);
            list.nodes.push_back({key, row.text, group, NodeKind::Channel, image, image == 0});
            list.table.insert(key, std::move(row));
            ++number;
        }
    }
    list.rootKey = keyPrefix(lastPrefix, u'F') + QStringLiteral("Dreambox");
    return list;
}

QByteArray writeChannelFile(const std::vector<std::pair<QString, QString>>& nodes, const ChannelTable& table)
{
    QByteArray out;
    for (const auto& [key, text] : nodes) {
        const QString payload = key.mid(7);
        if (payload == text) {
            out += Cp1252::fromUnicode(QStringLiteral("%%%") + text) + "\r\n";
            continue;
        }
        const auto row = table.constFind(key);
        if (row != table.cend())
            out += Cp1252::fromUnicode(lineOf(payload, *row)) + "\r\n";
    }
    return out;
}
