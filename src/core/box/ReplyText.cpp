#include "core/box/ReplyText.h"

#include "core/common/Cp1252.h"

#include <QStringDecoder>

QByteArray cleanReplyText(QByteArray text)
{
    text.replace(QByteArrayView("\xC2\x86"), QByteArrayView(""));
    text.replace(QByteArrayView("\xC2\x87"), QByteArrayView(""));
    text.replace(QByteArrayView("\xC2\x92"), QByteArrayView("\x92"));
    text.replace(QByteArrayView("\xC2\x8A"), QByteArrayView(""));
    text.replace(QByteArrayView("\xC2\x93"), QByteArrayView(""));
    text.replace(QByteArrayView("\xC2\x84"), QByteArrayView(""));
    text.replace(QByteArrayView("\n"), QByteArrayView("\r\n"));
    return utf8decode(text);
}

QByteArray utf8decode(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0xC2 || (b >= 0xDC && b <= 0xDF)) {
            out.append(char(b));
            ++i;
            continue;
        }
        const qsizetype length = b <= 0xDB ? 2 : 3;
        if (i + length > n || (length == 3 && (b & 0x0F) >= 8))
            return text;
        const auto c = static_cast<unsigned char>(text[i + 1]);
        char32_t codePoint;
        if (length == 2) {
            codePoint = (b & 0x1F) * 64 + (c & 0x3F);
        } else {
            const auto d = static_cast<unsigned char>(text[i + 2]);
            codePoint = (b & 0x0F) * 4096 + (c & 0x3F) * 64 + (d & 0x3F);
        }
        if (Cp1252::canEncode(codePoint))
            out.append(Cp1252::encode(codePoint));
        else
            out.append(text.mid(i, length));
        i += length;
    }
    return out;
}

QString receiverText(const QByteArray& raw)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        return Cp1252::toUnicode(cleanReplyText(raw));
    text.replace(QChar(0x92), QChar(0x2019));
    text.removeIf([](QChar c) { return c.unicode() >= 0x80 && c.unicode() < 0xA0; });
    return text;
}
