#pragma once

#include <QString>

enum class MediaType
{
    Unknown,
    Audio,
    Video,
};

// The kind of a file by its name (mediatype) and the extension lists of the settings, separated by
// ";": a name counts when "." and one of the extensions occur anywhere in it, letter case
// included. An empty list matches nothing. Video wins over audio.
MediaType mediaType(const QString& name, const QString& audioExtensions, const QString& videoExtensions);
