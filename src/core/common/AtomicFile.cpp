#include "core/common/AtomicFile.h"

#include <QFileDevice>
#include <QSaveFile>

namespace {

bool fail(QSaveFile& file, QString* error)
{
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace

bool writeFileAtomically(const FileWrite& write, QString* error)
{
    QSaveFile file(write.path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file, error);
    if (write.access == FileWrite::Access::OwnerOnly &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(file, error);
    // QSaveFile::commit() can report success after a buffered write failed (disk full), so every
    // step is checked here before the rename.
    if (file.write(write.content) != write.content.size() || !file.flush() ||
        file.error() != QFileDevice::NoError)
        return fail(file, error);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
