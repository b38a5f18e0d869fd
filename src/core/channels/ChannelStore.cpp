/*
 * Guards channels.txt between a read and a save. read() records the outcome and keeps the bytes.
 * save() writes only when the last read succeeded and the file on disk still holds exactly those
 * bytes, and it then takes the new content as the known bytes.
 */
#include "core/channels/ChannelStore.h"

#include "core/common/AtomicFile.h"

#include <QFile>

ChannelStore::Read ChannelStore::read(QByteArray* bytes, QString* error)
{
    QFile file(m_path);
    bytes->clear();
    m_known.clear();
    if (!file.exists()) {
        m_state = Read::Missing;
    } else if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBytes) {
        m_state = Read::Unreadable;
        if (error)
            *error = file.isOpen() ? QStringLiteral("it is larger than 1 GB") : file.errorString();
    } else {
        *bytes = file.readAll();
        m_state = Read::Read;
        m_known = *bytes;
    }
    return m_state;
}

ChannelStore::Save ChannelStore::save(const QByteArray& content, QString* error)
{
    if (m_state != Read::Read)
        return Save::Skipped;
    QFile file(m_path);
    // Comparing sizes first spares reading a file that has plainly changed.
    if (!file.open(QIODevice::ReadOnly) || file.size() != m_known.size() || file.readAll() != m_known)
        return Save::Skipped;
    file.close();
    // The file is closed before the write, so the write is not made while this handle is still
    // open.
    if (!writeFileAtomically({m_path, content}, error))
        return Save::Failed;
    m_known = content;
    return Save::Written;
}
