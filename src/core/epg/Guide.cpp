#include "core/epg/Guide.h"

#include "core/box/ReplyText.h"
#include "core/common/Cp1252.h"

#include <QLocale>
#include <QStringList>

namespace {

// Reads hexadecimal digits after the label, up to the first other character; 0 for none.
quint32 hexAfter(const QString& line, const QString& label)
{
    const QString digits = QString(line).remove(label);
    quint32 value = 0;
    for (const QChar c : digits) {
        const qsizetype digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            break;
        value = value * 16 + quint32(digit);
    }
    return value;
}

// The text between the first opening and the first closing tag, left alone when either is
// missing; false when the closing tag stands before the opening one.
bool between(const QString& text, const QString& open, const QString& close, QString* out)
{
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.indexOf(close);
    if (start < 0 || end < 0)
        return true;
    const qsizetype from = start + open.size();
    if (end < from)
        return false;
    *out = text.mid(from, end - from);
    return true;
}

// Name and text of one descriptor block.
bool readDescriptor(const QString& block, QString* name, QString* text)
{
    return between(block, QStringLiteral("<event_name>"), QStringLiteral("</event_name>"), name) &&
           between(block, QStringLiteral("<text>"), QStringLiteral("</text>"), text);
}

} // namespace

bool isGuideError(const QByteArray& reply)
{
    return reply.mid(7, 5) == "ERROR";
}

EpgReply parseEit(const QByteArray& reply, int maxEvents)
{
    EpgReply result;
    QList<QByteArray> pieces; // one per record; what stands before the first one is not a record
    qsizetype from = reply.indexOf("event_id=");
    while (from >= 0 && pieces.size() < maxEvents) {
        const qsizetype next = reply.indexOf("event_id=", from + 9);
        pieces << reply.mid(from + 9, next < 0 ? -1 : next - from - 9);
        from = next;
    }
    for (const QByteArray& piece : pieces) {
        const QString record = Cp1252::toUnicode(cleanReplyText(piece));
        const QStringList lines = record.split(u'\n');
        if (lines.size() < 3) {
            result.complete = false;
            return result;
        }
        EpgEvent event;
        event.eventId = lines[0].trimmed();
        event.startTime = hexAfter(lines[1], QStringLiteral("start_time="));
        event.duration = hexAfter(lines[2], QStringLiteral("duration="));

        QString block;
        if (!between(record, QStringLiteral("<ShortEventDescriptor>"),
                     QStringLiteral("</ShortEventDescriptor>"), &block) ||
            !readDescriptor(block, &event.shortName, &event.shortText)) {
            result.complete = false;
            return result;
        }
        // A long description comes in several extended descriptors, numbered in order.
        const QString open = QStringLiteral("<ExtendedEventDescriptor>");
        const QString close = QStringLiteral("</ExtendedEventDescriptor>");
        for (qsizetype at = record.indexOf(open); at >= 0; at = record.indexOf(open, at + open.size())) {
            QString extended, name, text;
            if (!between(record.mid(at), open, close, &extended) || !readDescriptor(extended, &name, &text)) {
                result.complete = false;
                return result;
            }
            event.extendedName += name;
            event.extendedText += text;
        }
        result.events.push_back(std::move(event));
    }
    return result;
}

QDateTime localStartTime(qint64 secondsSince1970, int utcOffsetSeconds)
{
    // The local wall-clock time, held as a plain date and time.
    return QDateTime::fromSecsSinceEpoch(secondsSince1970 + utcOffsetSeconds, Qt::UTC);
}

QString guideBlock(const EpgEvent& event, const QDateTime& localStart)
{
    const QLocale locale;
    const QString when = locale.toString(localStart.date(), QLocale::ShortFormat) + u' ' +
                         localStart.time().toString(QStringLiteral("HH:mm:ss"));
    return when + u' ' + QString::number(event.duration / 60) + QStringLiteral("min(s)\r\n") +
           event.nameShown() + QStringLiteral(" - ") + event.descriptionShown() + QStringLiteral("\r\n") +
           QString(31, u'_') + QStringLiteral("\r\n\r\n");
}
