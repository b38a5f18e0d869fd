#pragma once

#include <QString>

// "audio", "video" or "unknown" for a file name, by the extension lists of the settings
// (separated by ";"). A name counts when "." and one of the extensions occur anywhere in it,
// letter case included.
QString mediatype(const QString& name, const QString& s_audiolist, const QString& s_videolist);
