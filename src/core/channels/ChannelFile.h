#pragma once

#include "core/channels/ChannelKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>
#include <vector>

// The channel list file channels.txt: lines ending in CR LF. "%%%" and a name starts a bouquet;
// "%%>" text "%%>" name a folder inside the current bouquet; any other line is a channel of ten
// ";"-separated fields: reference, name, provider, orbital position, PMT, video, audio, PCR and
// teletext PIDs, conditional-access systems.
//
// The file is Windows-1252, or UTF-8 when it starts with a byte-order mark: a list holding a name
// the code page cannot write is written so. In either, a channel's service reference is the
// receiver's own bytes as it sent them (held in memory one character per byte, as the receiver's
// replies are read), so the reference sent back to the receiver is always the one it issued.
namespace ChannelFile {

enum class Encoding
{
    Windows1252,
    Utf8, // with a byte-order mark
};

inline constexpr int Fields = 10;
inline constexpr QByteArrayView Utf8Mark = "\xEF\xBB\xBF";

Encoding encodingOf(QByteArrayView file);
QString decode(QByteArrayView text, Encoding encoding);
QByteArray encode(QStringView text, Encoding encoding);

// A line of a Windows-1252 file as a UTF-8 file has it; the reference stays as it is.
QByteArray toUtf8Line(QByteArrayView line);
// Every line of a Windows-1252 file (or a part of one) so, with the byte-order mark.
QByteArray toUtf8File(QByteArrayView file);

inline bool isGroupLine(QByteArrayView line)
{
    return line.startsWith("%%%") || line.startsWith("%%>");
}

// The pieces of a text between separators, as views into it.
using Pieces = QVarLengthArray<QByteArrayView, 16>;
Pieces split(QByteArrayView text, char separator);

// The picture of a channel by its service reference: none for a separator entry (its second
// field "64"), Radio for radio services (third field "2") and audio files, else Tv; the scrambled
// kind when it has conditional-access systems. The settings' extension lists are taken apart
// once, here, and matched as the file browser matches them: "." and the extension anywhere in the
// reference, video before audio.
class Pictures
{
public:
    Pictures(const QString& audioExtensions, const QString& videoExtensions);
    TreeImage of(QByteArrayView reference, bool scrambled) const;

private:
    bool isAudioFile(QByteArrayView reference) const;

    std::vector<QByteArray> m_audio; // ".mp3", ... in the code page
    std::vector<QByteArray> m_video;
};

} // namespace ChannelFile
