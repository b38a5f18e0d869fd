/*
 * Parses and composes service references. Each value keeps the exact text next to the numeric
 * fields and the raw path and name. compose escapes path and name with escapeReferenceText, and
 * path() and name() undo that with percent decoding when they are called.
 */
#include "core/enigma2/ServiceReference.h"

namespace Enigma2 {

namespace {

constexpr int kNumericFields = 10;

QString percentDecoded(const QString& raw)
{
    // Text without "%" is returned unchanged. Otherwise the bytes are decoded as UTF-8.
    return raw.contains(u'%') ? QString::fromUtf8(QByteArray::fromPercentEncoding(raw.toUtf8())) : raw;
}

} // namespace

std::optional<ServiceReference> ServiceReference::parse(const QString& text)
{
    // For example, "1:0:19:2B66:3F2:1:C00000:0:0:0:" has eleven fields, with an empty path at
    // index 10. Anything after index 10 is joined back with ":" into the raw name.
    const QStringList fields = text.split(u':');
    if (fields.size() < kNumericFields)
        return std::nullopt;
    ServiceReference reference;
    bool ok = false;
    reference.m_type = fields[0].toInt(&ok);
    if (!ok)
        return std::nullopt;
    reference.m_flags = fields[1].toUInt(&ok);
    if (!ok)
        return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        // Fields 2 to 9 are read as hexadecimal, so "C00000" becomes 0xC00000. Any field that is
        // not hex rejects the whole reference.
        reference.m_data[size_t(i)] = fields[i + 2].toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
    }
    reference.m_text = text;
    reference.m_rawPath = fields.value(kNumericFields);
    reference.m_rawName = fields.mid(kNumericFields + 1).join(u':');
    return reference;
}

ServiceReference ServiceReference::compose(int type, unsigned flags, const std::array<quint32, 8>& data,
                                           const QString& path, const QString& name)
{
    ServiceReference reference;
    reference.m_type = type;
    reference.m_flags = flags;
    reference.m_data = data;
    reference.m_rawPath = escapeReferenceText(path);
    reference.m_rawName = escapeReferenceText(name);
    // Data is written in upper-case hex without leading zeros, followed by ":" and the path, even
    // when the path is empty. The name and its separating ":" are added only when the name is not
    // empty.
    reference.m_text = QString::number(type) + u':' + QString::number(flags) + u':';
    for (const quint32 value : data)
        reference.m_text += QString::number(value, 16).toUpper() + u':';
    reference.m_text += reference.m_rawPath;
    if (!name.isEmpty())
        reference.m_text += u':' + reference.m_rawName;
    return reference;
}

QString ServiceReference::path() const
{
    return percentDecoded(m_rawPath);
}

QString ServiceReference::name() const
{
    return percentDecoded(m_rawName);
}

bool ServiceReference::isBouquet() const
{
    // All three bits (flags 7) must be set, the group bit must be clear, and the raw path must
    // contain "FROM BOUQUET".
    const unsigned descend = IsDirectory | MustDescend | CanDescend;
    return (m_flags & descend) == descend && !isAlternatives() &&
           m_rawPath.contains(QLatin1String("FROM BOUQUET"));
}

bool ServiceReference::isIptv() const
{
    // Both the escaped form "http%3a//" (in either case) and a plain "://" count, but only for
    // entries that are not directories.
    return !isDirectory() && (m_rawPath.contains(QLatin1String("%3a//"), Qt::CaseInsensitive) ||
                              m_rawPath.contains(QLatin1String("://")));
}

bool ServiceReference::isDvbService() const
{
    return m_type == 1 && (m_flags & (IsDirectory | IsMarker | IsGroup)) == 0 && m_rawPath.isEmpty();
}

QString ServiceReference::iptvUrl() const
{
    return isIptv() ? path() : QString();
}

std::optional<int> ServiceReference::orbitalPosition() const
{
    // For example, namespace 0xC00000 gives 0xC0 = 192, which is 19.2° east. Namespace 0xDCA0000
    // gives 3530, and 3530 - 3600 = -70, which is 7.0° west.
    const quint32 position = nameSpace() >> 16;
    // 0xFFFF is cable, 0xEEEE terrestrial; west positions count on towards 3600.
    if (m_type != 1 || position == 0 || position > 3600)
        return std::nullopt;
    return position > 1800 ? int(position) - 3600 : int(position);
}

QString escapeReferenceText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // For example, "a:b" becomes "a%3ab". Base 16 in arg() writes lower-case hex, padded to
        // two digits.
        if (c == u':' || c == u'%' || c.unicode() < 0x20)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace Enigma2
