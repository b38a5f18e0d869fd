#pragma once

#include "core/enigma2/ServiceReference.h"
#include "core/enigma2/XmlPage.h"

#include <vector>

namespace Enigma2 {

// A recording on the receiver's disk.
struct Movie
{
    ServiceReference reference; // "1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/....ts"
    QString title;
    QString description;
    QString extendedDescription;
    QString channelName;    // the channel it was recorded from
    qint64 recordedAt = 0;  // seconds since 1970 UTC
    int lengthSeconds = -1; // -1 when the receiver does not know it ("?:??")
    QStringList tags;
    QString fileName; // the absolute path
    qint64 fileSize = 0;
};

struct MovieList
{
    std::vector<Movie> movies;
    // The names of the sub-folders of the folder asked for (newer OpenWebif only); ask for
    // "<folder><name>/" to descend.
    QStringList folders;
};

// The e2movielist page (web/movielist). A recording whose reference is not a service reference
// cannot be played and is left out.
Parsed<MovieList> parseMovieList(const QByteArray& reply);

// The e2locations page (web/getlocations: the bookmarked recording folders; web/getcurrlocation:
// the default one).
Parsed<QStringList> parseLocations(const QByteArray& reply);

// A folder's listing from OpenWebif's file server (file?dir=, JSON only):
// {"result": true, "dirs": [".../"], "files": [...]}.
struct FileListing
{
    QStringList folders; // as sent, ending in "/"
    QStringList files;
};
Parsed<FileListing> parseFileListing(const QByteArray& reply);

} // namespace Enigma2
