#include "core/media/DiskListing.h"
#include "core/media/MediaType.h"

#include "../../support/Samples.h"
#include <QFile>

#include <gtest/gtest.h>

namespace {

const MediaFilter kMediaOnly{QStringLiteral("mp3;wav"), QStringLiteral("ts"), true};

QByteArray listing(const QByteArray& objects)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<directory path=\"/hdd\">\n" + objects +
           "</directory>\n";
}

QStringList shown(const std::vector<DiskEntry>& entries)
{
    QStringList texts;
    for (const DiskEntry& entry : entries)
        texts << QStringLiteral("%1 %2 %3").arg(entry.key.toString(), entry.text).arg(int(entry.image));
    return texts;
}

TEST(DiskListing, ReadsTheReceiversSample)
{
    EXPECT_EQ(
        shown(diskEntries(receiverSample("ls.sample.txt"), QStringLiteral("/hdd/movie"), 9, kMediaOnly)),
        (QStringList{
            QStringLiteral("000010X4096:0:0:0:0:0:0:0:0:0:/hdd/movie/05-12-17 - Demo TV 1 - Evening News.ts "
                           "05-12-17 - Demo TV 1 - Evening News.ts 3"),
            QStringLiteral(
                "000011X4096:0:0:0:0:0:0:0:0:0:/hdd/movie/05-12-17 - Demo TV 1 - Evening News.ts.001 "
                "05-12-17 - Demo TV 1 - Evening News.ts.001 3"),
            QStringLiteral("000012F/hdd/movie/archive archive 7"),
            QStringLiteral("000013X4096:0:0:0:0:0:0:0:0:0:/hdd/movie/latest.ts latest.ts 3"),
        }));
    EXPECT_TRUE(
        diskEntries(receiverSample("ls-error.sample.txt"), QStringLiteral("/hdd/nothing"), 1, kMediaOnly)
            .empty());
}

TEST(DiskListing, OnlyMediaFilesUnlessAllAreWanted)
{
    const QByteArray reply = listing("\t<object type=\"file\" name=\"a.txt\" size=\"1\"/>\n");
    EXPECT_TRUE(diskEntries(reply, QStringLiteral("/hdd"), 1, kMediaOnly).empty());
    MediaFilter all = kMediaOnly;
    all.mediaOnly = false;
    EXPECT_EQ(shown(diskEntries(reply, QStringLiteral("/hdd"), 1, all)),
              QStringList{QStringLiteral("000002X4096:0:0:0:0:0:0:0:0:0:/hdd/a.txt a.txt 8")});
}

TEST(DiskListing, LinksWithoutADotAreFoldersAtTheirTarget)
{
    const QByteArray reply = listing("\t<object type=\"link\" name=\"movies\" dest=\"/media//hdd/movie\"/>\n"
                                     "\t<object type=\"directory\" name=\"..\"/>\n"
                                     "\t<object type=\"directory\" name=\"Caf\xC3\xA9\"/>\n");
    EXPECT_EQ(shown(diskEntries(reply, QStringLiteral("/"), 0, kMediaOnly)),
              (QStringList{QStringLiteral("000001F/media/hdd/movie movies 10"),
                           QStringLiteral("000002F/Caf\u00c3\u00a9 Caf\u00e9 7")}));
}

TEST(MediaType, ByExtensionAnywhereInTheNameLetterCaseIncluded)
{
    const QString audio = QStringLiteral("mp3;wav");
    const QString video = QStringLiteral("ts");
    EXPECT_EQ(mediaType(QStringLiteral("show.ts"), audio, video), MediaType::Video);
    EXPECT_EQ(mediaType(QStringLiteral("song.mp3"), audio, video), MediaType::Audio);
    EXPECT_EQ(mediaType(QStringLiteral("song.MP3"), audio, video), MediaType::Unknown);
    EXPECT_EQ(mediaType(QStringLiteral("clip.ts.txt"), audio, video), MediaType::Video);
    EXPECT_EQ(mediaType(QStringLiteral("notes.txt"), QStringLiteral("mp3;"), video), MediaType::Audio);
    EXPECT_EQ(mediaType(QStringLiteral("README"), QStringLiteral("mp3;"), video), MediaType::Unknown);
}

TEST(MediaType, AnEmptyListMatchesNothing)
{
    const struct
    {
        const char* name;
        const char* audio;
        const char* video;
        MediaType type;
    } cases[] = {
        {"notes.txt", "mp3", "", MediaType::Unknown}, {"film.mpg", "", "mpg", MediaType::Video},
        {"film.mpg", "", "ts", MediaType::Unknown},   {"song.mp3", "mp3", "", MediaType::Audio},
        {"notes.txt", "", "", MediaType::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mediaType(QLatin1String(c.name), QLatin1String(c.audio), QLatin1String(c.video)), c.type)
            << c.name << " audio \"" << c.audio << "\" video \"" << c.video << '"';
}

TEST(DiskListing, AnEmptyFormatsListShowsNoOtherFiles)
{
    const QByteArray reply = listing("\t<object type=\"file\" name=\"a.txt\" size=\"1\"/>\n");
    EXPECT_TRUE(
        diskEntries(reply, QStringLiteral("/hdd"), 1, {QStringLiteral("mp3"), QString(), true}).empty());
}

TEST(DiskListing, TheRootFolderIsTheSettingsRoot)
{
    const ChannelKey root{5, NodeType::Folder, QStringLiteral("Dreambox")};
    EXPECT_EQ(diskFolderOf(root, QStringLiteral("hdd")), QStringLiteral("/hdd"));
    EXPECT_EQ(diskFolderOf(root, QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(diskFolderOf({6, NodeType::Folder, QStringLiteral("/hdd/movie")}, QStringLiteral("/")),
              QStringLiteral("/hdd/movie"));
}

} // namespace
