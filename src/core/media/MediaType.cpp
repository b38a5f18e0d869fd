#include "MediaType.h"

#include <QStringList>

namespace {

bool hasExtension(const QString& name, const QString& list)
{
    for (const QString& extension : list.split(u';'))
        if (name.contains(u'.' + extension))
            return true;
    return false;
}

} // namespace

QString mediatype(const QString& name, const QString& s_audiolist, const QString& s_videolist)
{
    if (hasExtension(name, s_videolist))
        return QStringLiteral("video");
    if (hasExtension(name, s_audiolist))
        return QStringLiteral("audio");
    return QStringLiteral("unknown");
}
