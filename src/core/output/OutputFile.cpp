#include "OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool moveTemporaryOutput(const QString& s_vpath, const QString& finalPath)
{
    const QString temporary = temporaryOutputPath(s_vpath);
    if (!QFileInfo::exists(temporary))
        return true;
    const QString target = QDir::isRelativePath(finalPath) ? s_vpath + u'/' + finalPath : finalPath;
    // Fails while the player still holds the file or the name is taken; the next try may succeed.
    QFile::rename(temporary, target);
    return false;
}
