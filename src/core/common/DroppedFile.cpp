/*
 * Reads a file dropped by another program through POSIX calls and reports an outcome rather than
 * failing. readDroppedFile() opens without blocking, checks the opened descriptor is a regular
 * file, then reads in growing chunks up to one byte past the ceiling. reportIgnoredFile() logs
 * only outcomes that are neither Read nor Missing.
 */
#include "core/common/DroppedFile.h"

#include <QDebug>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DroppedFile ignoredFile(DroppedFile::Outcome outcome, const QString& why)
{
    // No bytes; the problem text is what reportIgnoredFile() prints.
    return {outcome, {}, why};
}

DroppedFile systemError(int error)
{
    return ignoredFile(DroppedFile::Outcome::Unreadable, QString::fromLocal8Bit(std::strerror(error)));
}

// Closes the descriptor however the read ends.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Q_DISABLE_COPY_MOVE(Descriptor)
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

DroppedFile readDroppedFile(const QString& path, qsizetype maxBytes)
{
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0)
        return errno == ENOENT || errno == ENOTDIR ? DroppedFile() : systemError(errno);
    struct stat status = {};
    if (::fstat(file.fd(), &status) != 0)
        return systemError(errno);
    // Checked on the descriptor already opened, so the file tested is the one that is read.
    if (!S_ISREG(status.st_mode))
        return ignoredFile(DroppedFile::Outcome::NotAFile, QStringLiteral("it is not a regular file"));

    // One byte more than the ceiling tells a file that is too large, whatever its size claims.
    QByteArray bytes(qMin<qint64>(status.st_size, maxBytes) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    // The buffer doubles but never passes maxBytes + 1. With st_size 0 (as some special files
    // report) and maxBytes 100, it grows 1, 2, 4 … 64, 101; the loop stops on end of file or once
    // byte 101 is in.
    while (total <= maxBytes) {
        if (total == bytes.size())
            bytes.resize(qMin(total * 2, maxBytes + 1));
        const ssize_t n = ::read(file.fd(), bytes.data() + total, size_t(bytes.size() - total));
        // An interrupted read is retried rather than treated as an error.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemError(errno);
        if (n == 0)
            break;
        total += n;
    }
    // With maxBytes 0 a single byte read already lands here.
    if (total > maxBytes)
        return ignoredFile(DroppedFile::Outcome::TooLarge,
                           QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
    bytes.truncate(total);
    return {DroppedFile::Outcome::Read, bytes, {}};
}

void reportIgnoredFile(const QString& path, const DroppedFile& file)
{
    if (file.ignored())
        qWarning().noquote() << QStringLiteral("%1 was ignored: %2").arg(path, file.problem);
}
