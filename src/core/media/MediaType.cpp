/*
 * Classifies a file name as video, audio or unknown by searching it for "." plus each listed
 * extension, trying the video list first.
 */
#include "core/media/MediaType.h"

#include <QStringList>

namespace {

bool hasExtension(const QString& name, const QString& list)
{
    if (list.isEmpty())
        return false; // no formats: nothing is of this kind
    // Each ";"-separated extension is tried in turn, and the first hit ends the search.
    for (const QString& extension : list.split(u';'))
        if (name.contains(u'.' + extension))
            return true;
    return false;
}

} // namespace

MediaType mediaType(const QString& name, const QString& audioExtensions, const QString& videoExtensions)
{
    if (hasExtension(name, videoExtensions))
        return MediaType::Video;
    if (hasExtension(name, audioExtensions))
        return MediaType::Audio;
    return MediaType::Unknown;
}
