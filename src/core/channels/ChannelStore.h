#pragma once

#include <QByteArray>
#include <QString>

// channels.txt as the window keeps it: read once at load (and after a download), written back at
// exit with the PIDs learnt while playing. The write is skipped whenever it could lose something:
// when the file is gone (the user deleted it), when it could not be read (the tree is not the
// file), or when it changed on disk since it was read (a newer list from a scheduled download).
class ChannelStore
{
public:
    // A list this long is no channel list (a whole sky is some tens of megabytes).
    static constexpr qint64 MaxBytes = qint64(1) << 30;

    explicit ChannelStore(QString path) : m_path(std::move(path)) {}

    enum class Read
    {
        Missing,
        Unreadable,
        Read,
    };
    // The file's bytes, remembered for the save. A file over MaxBytes is not read.
    Read read(QByteArray* bytes, QString* error = nullptr);

    enum class Save
    {
        Written,
        Skipped, // nothing was written, on purpose (see above)
        Failed,  // the write failed; the file stays as it was
    };
    Save save(const QByteArray& content, QString* error = nullptr);

    const QString& path() const { return m_path; }

private:
    QString m_path;
    Read m_state = Read::Missing;
    // The bytes read, or last written: shared with whoever keeps them (the channel table), so
    // they cost nothing more, and compared whole, so any change on disk is seen.
    QByteArray m_known;
};
