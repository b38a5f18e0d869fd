#include "core/channels/ChannelStore.h"

#include "core/common/AtomicFile.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

ChannelStore::Read ChannelStore::read(QByteArray* bytes, QString* error)
{
    QFile file(m_path);
    bytes->clear();
    if (!file.exists()) {
        m_state = Read::Missing;
    } else if (!file.open(QIODevice::ReadOnly)) {
        m_state = Read::Unreadable;
        if (error)
            *error = file.errorString();
    } else {
        *bytes = file.readAll();
        m_state = Read::Read;
        m_digest = digestOf(*bytes);
    }
    return m_state;
}

ChannelStore::Save ChannelStore::save(const QByteArray& content, QString* error)
{
    if (m_state != Read::Read)
        return Save::Skipped;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || digestOf(file.readAll()) != m_digest)
        return Save::Skipped;
    file.close();
    if (!writeFileAtomically({m_path, content}, error))
        return Save::Failed;
    m_digest = digestOf(content);
    return Save::Written;
}
