/*
 * Builds the channel list bytes in memory, one CR LF line at a time, from receiver replies and
 * from ready-made text lines. Every text passes through turnUtf8For first. The first text that
 * does not fit Windows-1252 rewrites everything written so far as UTF-8 and sets m_utf8, and from
 * then on every append takes its form from that flag. References are copied as the receiver's
 * bytes; once the file is UTF-8 they are converted one character per byte.
 */
#include "core/channels/ChannelFileWriter.h"

#include "core/box/ReplyText.h"
#include "core/channels/ChannelFile.h"
#include "core/common/Cp1252.h"

#include <algorithm>

void ChannelFileWriter::addBouquet(const QByteArray& receiverName)
{
    m_file += "%%%";
    appendText(receiverName);
    m_file += "\r\n";
}

std::optional<QString> ChannelFileWriter::addChannel(QByteArrayView receiverLine)
{
    const ChannelFile::Pieces fields = ChannelFile::split(receiverLine, ';');
    // A reference that the file would read back as a bouquet or a folder is no channel of it.
    if (fields.size() < 2 || fields[0].startsWith("%%%") || fields[0].startsWith("%%>"))
        return std::nullopt;
    m_file += fields[0]; // the reference stays the receiver's in either encoding
    m_file += ';';
    QString name = appendText(fields[1].toByteArray());
    m_file += ';';
    // A four-field line carries the provider in its third field. With three fields the last one is
    // the orbital position and the provider is written as "unknown". With two fields, or more than
    // four, both are "unknown".
    if (fields.size() == 4)
        appendText(fields[2].toByteArray());
    else
        m_file += "unknown";
    m_file += ';';
    if (fields.size() == 3 || fields.size() == 4)
        appendAsSent(fields.back());
    else
        m_file += "unknown";
    // The six empty fields bring every written channel line to the ten fields of the format.
    m_file += ";;;;;;\r\n";
    ++m_channels;
    return name;
}

void ChannelFileWriter::addLine(const QString& line)
{
    const bool group = line.startsWith(QLatin1String("%%%")) || line.startsWith(QLatin1String("%%>"));
    // Only the text from the first ';' on is converted; a line without ';' gets textFrom 0 and is
    // treated wholly as text.
    const qsizetype textFrom = group ? 0 : std::max<qsizetype>(line.indexOf(u';'), 0);
    m_file += Cp1252::fromUnicode(QStringView(line).left(textFrom));
    appendUnicode(QStringView(line).mid(textFrom));
    m_file += "\r\n";
}

void ChannelFileWriter::turnUtf8For(QStringView text)
{
    if (!m_utf8 && !Cp1252::fits(text)) {
        // Lines already written are rewritten with their references kept byte for byte, so nothing
        // written earlier has to be built again.
        m_file = ChannelFile::toUtf8File(m_file);
        m_utf8 = true;
    }
}

void ChannelFileWriter::appendUnicode(QStringView text)
{
    turnUtf8For(text);
    m_file += m_utf8 ? text.toUtf8() : Cp1252::fromUnicode(text);
}

QString ChannelFileWriter::appendText(const QByteArray& receiverText)
{
    QString text = ::receiverText(receiverText);
    turnUtf8For(text);
    if (m_utf8) {
        m_file += text.toUtf8();
        return text;
    }
    // While the file stays Windows-1252, the name returned is decoded from the very bytes written,
    // so the name shown matches the file.
    const QByteArray cleaned = cleanReplyText(receiverText); // the bytes the file always had
    m_file += cleaned;
    return Cp1252::toUnicode(cleaned);
}

void ChannelFileWriter::appendAsSent(QByteArrayView bytes)
{
    // In UTF-8 the receiver's bytes are widened one character per byte, the same form toUtf8Line
    // gives references.
    m_file += m_utf8 ? Cp1252::toUnicode(bytes).toUtf8() : bytes.toByteArray();
}
