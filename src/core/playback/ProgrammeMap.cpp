#include "ProgrammeMap.h"

#include <QStringList>

bool isMapError(const QString& reply)
{
    return reply.mid(7, 5) == QLatin1String("ERROR");
}

QString pmtPidOf(const QString& reply)
{
    return reply.mid(14, 4);
}

QString pcrPidOf(const QString& reply)
{
    const qsizetype at = reply.indexOf(QLatin1String("PCR_PID="));
    return at < 0 ? QStringLiteral("0000") : reply.mid(at + 8, 4);
}

void MultiPids(const QString& Text3, const QString& Text6, ChannelRow* row, ProgrammeMap& map)
{
    const QString none = QStringLiteral("0000");
    map.Label8.clear();
    map.Text7.clear();
    map.Label2 = map.Label3 = map.Label5 = none;
    QString audioList;
    bool languageLocked = false;
    const QStringList languages = Text6.split(u'/');

    for (const QString& piece : Text3.split(QStringLiteral("stream_type="))) {
        const QString type = piece.left(2);
        const QString pid = piece.mid(18, 4);
        if ((type == QLatin1String("01") || type == QLatin1String("02")) && map.Label2 == none)
            map.Label2 = pid;
        if ((type == QLatin1String("03") || type == QLatin1String("04")) && map.Label3 == none)
            map.Label3 = pid;
        if (type == QLatin1String("06") && map.Label5 == none)
            map.Label5 = pid;

        const bool mayChoose = piece.startsWith(u'0') && !languageLocked;
        const auto names = [&piece](const QString& language) {
            return piece.contains(u'>' + language + u'<');
        };
        if (mayChoose && names(languages.constFirst())) {
            map.Label3 = pid;
            map.Label8 = languages.constFirst();
            languageLocked = true;
        } else {
            for (const QString& language : languages) {
                if (mayChoose && names(language)) {
                    map.Label3 = pid;
                    map.Label8 = language;
                }
            }
        }

        const QStringList caParts = piece.split(QStringLiteral("<CA_system_ID>"));
        for (qsizetype i = 1; i < caParts.size(); ++i) {
            const QString id = caParts[i].left(4);
            if (!map.Text7.contains(id))
                map.Text7 += id + u':';
        }
        if (piece.contains(QLatin1String("audio_type")) && !piece.contains(QLatin1String("result=+ok")))
            audioList += pid + u':';
    }
    map.Text4 = audioList;

    if (!row)
        return;
    (*row)[ChannelRow::Ca] = map.Text7;
    const std::pair<ChannelRow::SubItem, QString*> fixed[] = {
        {ChannelRow::Pmt, &map.Label4},  {ChannelRow::VPid, &map.Label2}, {ChannelRow::APid, &map.Label3},
        {ChannelRow::PPid, &map.Label6}, {ChannelRow::TPid, &map.Label5},
    };
    for (const auto& [cell, field] : fixed)
        if (!(*row)[cell].isEmpty())
            *field = (*row)[cell];
}
