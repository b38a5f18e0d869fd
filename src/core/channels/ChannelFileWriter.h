#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The channel list file (see ChannelFile.h) as the download writes it from the receiver's replies:
// in Windows-1252, byte for byte as it always was, while every name fits the code page; the first
// name that does not turns the lines written so far, and all that follow, into UTF-8.
class ChannelFileWriter
{
public:
    void addBouquet(const QByteArray& receiverName);
    // The channel of one line of a service list (reference, name, then either the orbital position
    // or the provider and the orbital position); its name as shown, or nothing (and no line) for a
    // line without a name and for one whose reference the file would read as a bouquet or folder.
    std::optional<QString> addChannel(QByteArrayView receiverLine);
    // A line made as text (from an Enigma2 receiver's lists), without its end: a group line, or a
    // channel line whose reference goes in the code page's bytes in either encoding, as the file's
    // reader takes references.
    void addLine(const QString& line);

    int channels() const { return m_channels; }
    QByteArray file() const { return m_file; }

private:
    QString appendText(const QByteArray& receiverText);
    void appendAsSent(QByteArrayView bytes);
    void appendUnicode(QStringView text);
    // The first text the code page cannot write turns the file into UTF-8.
    void turnUtf8For(QStringView text);

    QByteArray m_file;
    bool m_utf8 = false;
    int m_channels = 0;
};
