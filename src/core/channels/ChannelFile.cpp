/*
 * Helpers for the channel list file. They tell its encoding by the UTF-8 mark and convert text
 * either way. They rewrite a Windows-1252 file line by line into UTF-8 while keeping each
 * reference's bytes, and split a line into views without copying. They also choose a channel's
 * tree picture from its service reference. Pictures turns the settings' extension lists into byte
 * needles once, in its constructor, so that each of() call only scans the reference.
 */
#include "core/channels/ChannelFile.h"

#include "core/common/Cp1252.h"

#include <QStringList>
#include <algorithm>

namespace ChannelFile {

namespace {

// ".ext" for each extension of the list that the code page can write; no other can occur in a
// reference read one character per byte.
std::vector<QByteArray> needlesOf(const QString& list)
{
    std::vector<QByteArray> needles;
    for (const QString& extension : list.split(u';'))
        if (Cp1252::fits(extension))
            needles.push_back('.' + Cp1252::fromUnicode(extension));
    return needles;
}

bool containsAny(QByteArrayView text, const std::vector<QByteArray>& needles)
{
    // A needle found anywhere counts, so ".mp3" also matches a reference ending in ".mp3.part".
    return std::any_of(needles.begin(), needles.end(),
                       [text](const QByteArray& needle) { return text.contains(needle); });
}

} // namespace

Encoding encodingOf(QByteArrayView file)
{
    // An empty file, or one with any other start, is taken as Windows-1252.
    return file.startsWith(Utf8Mark) ? Encoding::Utf8 : Encoding::Windows1252;
}

QString decode(QByteArrayView text, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QString::fromUtf8(text) : Cp1252::toUnicode(text);
}

QByteArray encode(QStringView text, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? text.toUtf8() : Cp1252::fromUnicode(text);
}

QByteArray toUtf8Line(QByteArrayView line)
{
    // A group line is all text, so the whole line is converted.
    if (isGroupLine(line))
        return Cp1252::toUnicode(line).toUtf8();
    // A channel line keeps its bytes up to the first ';' (the reference) and converts only the
    // rest; a line without any ';' is taken as a bare reference and copied whole.
    const qsizetype end = line.indexOf(';');
    if (end < 0)
        return line.toByteArray();
    return line.first(end).toByteArray() + Cp1252::toUnicode(line.sliced(end)).toUtf8();
}

QByteArray toUtf8File(QByteArrayView file)
{
    QByteArray out = Utf8Mark.toByteArray();
    // Room for bytes above 0x7F that grow to two or three bytes in UTF-8; the reservation is only
    // a hint.
    out.reserve(file.size() + file.size() / 8);
    for (qsizetype from = 0; from < file.size();) {
        qsizetype end = file.indexOf('\n', from);
        // Each piece includes its '\n', so CR LF endings pass through unchanged, and a last line
        // without one runs to the end of the file.
        end = end < 0 ? file.size() : end + 1;
        out += toUtf8Line(file.sliced(from, end - from));
        from = end;
    }
    return out;
}

Pieces split(QByteArrayView text, char separator)
{
    Pieces pieces;
    qsizetype from = 0;
    // There is always one more piece than there are separators: "a;;b" gives "a", "" and "b", and
    // an empty text gives one empty piece.
    for (qsizetype at; (at = text.indexOf(separator, from)) >= 0; from = at + 1)
        pieces.append(text.sliced(from, at - from));
    pieces.append(text.sliced(from));
    return pieces;
}

Pictures::Pictures(const QString& audioExtensions, const QString& videoExtensions)
    : m_audio(needlesOf(audioExtensions)), m_video(needlesOf(videoExtensions))
{}

bool Pictures::isAudioFile(QByteArrayView reference) const
{
    // A video extension anywhere wins over an audio one, and a reference without '.' is rejected
    // before any needle is tried.
    return reference.contains('.') && !containsAny(reference, m_video) && containsAny(reference, m_audio);
}

TreeImage Pictures::of(QByteArrayView reference, bool scrambled) const
{
    // The second and third fields, without taking the reference apart.
    const qsizetype first = reference.indexOf(':');
    // A missing colon makes each later position -1, and between() then yields an empty view. For
    // "1:0:2:…" first is 1, second 3 and third 5, so between(first, second) is "0" and
    // between(second, third) is "2": a radio service.
    const qsizetype second = first < 0 ? -1 : reference.indexOf(':', first + 1);
    const qsizetype third = second < 0 ? -1 : reference.indexOf(':', second + 1);
    const auto between = [reference](qsizetype from, qsizetype to) {
        return from < 0 ? QByteArrayView()
                        : reference.sliced(from + 1, (to < 0 ? reference.size() : to) - from - 1);
    };
    if (between(first, second) == "64")
        return TreeImage::None;
    const bool radio = between(second, third) == "2" || isAudioFile(reference);
    if (!scrambled)
        return radio ? TreeImage::Radio : TreeImage::Tv;
    return radio ? TreeImage::RadioScrambled : TreeImage::TvScrambled;
}

} // namespace ChannelFile
