// The recordings' pages, each reading the whole input: web/movielist, web/getlocations (and
// getcurrlocation), and OpenWebif's folder listing (JSON). A reply is at most one of the two XML
// pages. Every recording's reference reads back as itself, its length is unknown (-1) or a count
// of seconds, its tags are words. Every file and folder reaches the receiver byte for byte: a
// file's address on the file server decodes to its path's UTF-8, and a folder asked for, in
// either spelling, reads back as its path where the receiver decodes the name. (A JSON string may
// hold a lone surrogate, which no UTF-8 spells: such names of the listing are left aside.)
#include "FuzzInput.h"
#include "core/enigma2/MovieList.h"
#include "core/enigma2/Requests.h"
#include "core/enigma2/StreamAddress.h"

using namespace Enigma2;

namespace {

const ReceiverAddress kReceiver{QStringLiteral("127.0.0.9"), {}, {}, QStringLiteral("80"), {}, {}};

void checkFile(const QString& path)
{
    const QString prefix = QStringLiteral("http://127.0.0.9:80/file?file=");
    const QString address = diskFile(path, kReceiver).address.forPlayer();
    FUZZ_CHECK(address.startsWith(prefix));
    FUZZ_CHECK(QByteArray::fromPercentEncoding(address.mid(prefix.size()).toLatin1()) == path.toUtf8());
}

// The folder's argument as the receiver reads it: UTF-8 with "%xx", or bytes as Latin-1 with
// "%uXXXX" for the rest.
QString folderAsRead(const QByteArray& argument, FolderSpelling spelling)
{
    if (spelling == FolderSpelling::Utf8)
        return QString::fromUtf8(QByteArray::fromPercentEncoding(argument));
    QString folder;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        bool ok = false;
        if (argument.mid(i, 2) == "%u") {
            folder += QChar(char16_t(argument.mid(i + 2, 4).toUShort(&ok, 16)));
            i += 5;
        } else if (argument[i] == '%') {
            folder += QChar(char16_t(argument.mid(i + 1, 2).toUShort(&ok, 16)));
            i += 2;
        } else {
            folder += QLatin1Char(argument[i]);
        }
    }
    return folder;
}

void checkFolder(const QString& folder)
{
    for (const FolderSpelling spelling : {FolderSpelling::Utf8, FolderSpelling::UnicodeEscapes}) {
        const WebRequest request = Request::movieList(folder, spelling);
        if (folder.isEmpty()) {
            FUZZ_CHECK(request.arguments.empty());
            continue;
        }
        FUZZ_CHECK(request.arguments.size() == 1 && request.arguments[0].first == "dirname");
        FUZZ_CHECK(folderAsRead(request.arguments[0].second, spelling) == folder);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray reply = inputBytes(data, size);
    const Parsed<MovieList> movies = parseMovieList(reply);
    const Parsed<QStringList> locations = parseLocations(reply);
    FUZZ_CHECK(!(movies.ok() && locations.ok()));
    for (const Movie& movie : movies.value.movies) {
        FUZZ_CHECK(ServiceReference::parse(movie.reference.text()) == movie.reference);
        FUZZ_CHECK(movie.lengthSeconds >= -1);
        for (const QString& tag : movie.tags)
            FUZZ_CHECK(!tag.isEmpty() && !tag.contains(u' '));
        checkFile(movie.fileName);
    }
    for (const QString& folder : movies.value.folders)
        checkFolder(QStringLiteral("/media/hdd/movie/") + folder + u'/');
    for (const QString& folder : locations.value)
        checkFolder(folder);

    const Parsed<FileListing> listing = parseFileListing(reply);
    const auto unicode = [](const QString& text) { return QString::fromUtf8(text.toUtf8()) == text; };
    for (const QString& folder : listing.value.folders)
        if (unicode(folder))
            checkFolder(folder);
    for (const QString& file : listing.value.files)
        if (unicode(file))
            checkFile(file);
    return 0;
}
