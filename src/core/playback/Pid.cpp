/*
 * Converts PIDs between four hexadecimal digits and the optional value: reading ignores case,
 * writing gives lower case, and labels give upper case.
 */
#include "core/playback/Pid.h"

Pid pidFromText(QStringView text)
{
    if (text.size() != 4)
        return std::nullopt;
    quint16 value = 0;
    for (const QChar c : text) {
        const qsizetype digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return std::nullopt;
        // Four digits cap the value at ffff, so it never overflows; "2000" reads as 8192, which
        // the check below rejects as above MaxPid.
        value = quint16(qsizetype(value) * 16 + digit);
    }
    if (value == 0 || value > MaxPid)
        return std::nullopt;
    return value;
}

QString pidText(Pid pid)
{
    return QStringLiteral("%1").arg(pid.value_or(0), 4, 16, QLatin1Char('0'));
}

QString pidLabel(Pid pid)
{
    return pid ? pidText(pid).toUpper() : QString();
}
