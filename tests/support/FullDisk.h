#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

// A folder on which writes fail for want of space. As root it is a small tmpfs of its own that
// fill() fills up; elsewhere fill() sets the process's file size limit to 0, so that every write
// to a file fails as on a full disk (EFBIG instead of ENOSPC). Files laid out before fill() are
// there either way.
class FullDisk
{
public:
    explicit FullDisk(const char* size = "64k")
    {
        m_mounted = mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                          (QByteArray("size=") + size).constData()) == 0;
    }
    ~FullDisk()
    {
        if (m_limited)
            setrlimit(RLIMIT_FSIZE, &m_previous);
        if (m_mounted)
            umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    bool isSmallFilesystem() const { return m_mounted; }

    void fill()
    {
        if (m_mounted) {
            QFile filler(file(QStringLiteral(".filler")));
            if (filler.open(QIODevice::WriteOnly)) {
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size() && filler.flush()) {
                }
            }
            return;
        }
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit none = m_previous;
        none.rlim_cur = 0;
        m_limited = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_previous{};
};
