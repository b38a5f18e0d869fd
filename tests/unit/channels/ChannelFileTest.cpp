#include "core/channels/ChannelFile.h"

#include <gtest/gtest.h>

namespace {

const QString kAudio = QStringLiteral("mp3;wav");
const QString kVideo = QStringLiteral("ts");

ChannelList read(const QByteArray& file)
{
    return readChannelFile(file, kAudio, kVideo);
}

std::vector<SavedNode> keysAndTexts(const ChannelList& list)
{
    std::vector<SavedNode> nodes;
    for (const ChannelNode& node : list.nodes)
        nodes.push_back({node.key.toString(), node.text});
    return nodes;
}

QString keyOf(const ChannelNode& node)
{
    return node.key.toString();
}

TEST(ChannelFile, OneBouquetWithTwoChannels)
{
    const ChannelList list = read("%%%Favourites\r\n"
                                  "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
                                  "1:0:1:84:437:1:c00000:0:0:0:;Demo TV 2;DemoNet;192;;;;;;\r\n");
    ASSERT_EQ(list.nodes.size(), 3u); // Text2
    EXPECT_EQ(keyOf(list.nodes[0]), QStringLiteral("000001KFavourites"));
    EXPECT_EQ(list.nodes[0].kind, NodeKind::Bouquet);
    EXPECT_EQ(list.nodes[0].image, TreeImage::Group);
    EXPECT_EQ(keyOf(list.nodes[1]), QStringLiteral("000001K1:0:1:83:437:1:c00000:0:0:0:"));
    EXPECT_EQ(list.nodes[1].text, QStringLiteral("Demo TV 1"));
    EXPECT_EQ(list.nodes[1].parent, 0);
    EXPECT_EQ(list.nodes[1].image, TreeImage::Tv);
    EXPECT_EQ(keyOf(list.nodes[2]), QStringLiteral("000002K1:0:1:84:437:1:c00000:0:0:0:"));
    EXPECT_EQ(list.rootKey.toString(), QStringLiteral("000002FDreambox"));
    const ChannelRow& row = list.table.value(keyOf(list.nodes[1]));
    EXPECT_EQ(row.provider, QStringLiteral("DemoNet"));
    EXPECT_EQ(row.orbitalPosition, QStringLiteral("192"));
}

TEST(ChannelFile, EmptyFileHasOnlyTheRoot)
{
    const ChannelList list = read("");
    EXPECT_TRUE(list.nodes.empty());
    EXPECT_EQ(list.rootKey.toString(), QStringLiteral("000000FDreambox"));
}

TEST(ChannelFile, PicturesTellSeparatorsRadioAndScrambledServices)
{
    const ChannelList list = read("%%%B\r\n"
                                  "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
                                  "1:0:2:100:437:1:c00000:0:0:0:;Radio;p;192;;;;;;0100:\r\n"
                                  "1:0:1:83:437:1:c00000:0:0:0:;TV;p;192;;;;;;1800:\r\n"
                                  "1:0:1:83:437:1:c00000:0:0:0:/hdd/music/song.mp3;Song;p;192;;;;;;\r\n"
                                  "1:0:1:83:437:1:c00000:0:0:0:/hdd/movie/show.ts;Show;p;192;;;;;;\r\n");
    EXPECT_EQ(list.nodes[1].image, TreeImage::None);
    EXPECT_TRUE(list.nodes[1].bold);
    EXPECT_EQ(list.nodes[2].image, TreeImage::RadioScrambled);
    EXPECT_FALSE(list.nodes[2].bold);
    EXPECT_EQ(list.nodes[3].image, TreeImage::TvScrambled);
    EXPECT_EQ(list.nodes[4].image, TreeImage::Radio);
    EXPECT_EQ(list.nodes[5].image, TreeImage::Tv);
}

TEST(ChannelFile, FolderLinesNestInTheirBouquetAndAreSavedAsBouquets)
{
    const QByteArray file = "%%%B\r\n%%>x%%>Folder\r\n1:0:1:1:1:1:1:0:0:0:;In folder;p;1;;;;;;\r\n";
    const ChannelList list = read(file);
    ASSERT_EQ(list.nodes.size(), 3u);
    EXPECT_EQ(keyOf(list.nodes[1]), QStringLiteral("000002KFolder"));
    EXPECT_EQ(list.nodes[1].kind, NodeKind::Folder);
    EXPECT_EQ(list.nodes[1].parent, 0);
    EXPECT_EQ(list.nodes[2].parent, 1);
    EXPECT_EQ(writeChannelFile(keysAndTexts(list), list.table),
              QByteArray("%%%B\r\n%%%Folder\r\n1:0:1:1:1:1:1:0:0:0:;In folder;p;1;;;;;;\r\n"));
}

TEST(ChannelFile, SavingAfterLoadingReproducesTheFile)
{
    const QByteArray file =
        "%%%Caf\xE9 \x80\r\n"
        "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;0064;00a1;0066;00a1;0068;1800:\r\n"
        "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
        "%%%Radio\r\n"
        "1:0:2:100:437:1:c00000:0:0:0:;Demo Radio;DemoNet;192;;;;;;\r\n";
    const ChannelList list = read(file);
    EXPECT_EQ(list.nodes[0].text, QStringLiteral("Caf\u00e9 \u20ac"));
    EXPECT_EQ(writeChannelFile(keysAndTexts(list), list.table), file);
}

TEST(ChannelFile, PidsOfAPlayedChannelReachFieldsFiveToTen)
{
    ChannelList list = read("%%%B\r\n1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n");
    ChannelRow& row = list.table[keyOf(list.nodes[1])];
    row.pmtPid = QStringLiteral("0064");
    row.videoPid = QStringLiteral("00a1");
    row.audioPid = QStringLiteral("0066");
    row.pcrPid = QStringLiteral("00a2");
    row.teletextPid = QStringLiteral("0068");
    row.caSystems = QStringLiteral("1800:0604:");
    EXPECT_EQ(
        writeChannelFile(keysAndTexts(list), list.table),
        QByteArray("%%%B\r\n1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;0064;00a1;0066;00a2;0068;"
                   "1800:0604:\r\n"));
}

TEST(ChannelFile, LinesTheDownloadNeverWritesAreKept)
{
    const ChannelList list = read("1:0:1:1:1:1:1:0:0:0:;Before any bouquet;p;1;;;;;;\r\n"
                                  "%%>only one marker\r\n"
                                  "1:0:1:2:1:1:1:0:0:0:;Short line\r\n"
                                  "1:0:1:3:1:1:1:0:0:0:;Name; with semicolon;p;1;;;;;;\r\n"
                                  "\r\n");
    ASSERT_EQ(list.nodes.size(), 4u);
    EXPECT_EQ(list.nodes[0].parent, -1);
    EXPECT_EQ(list.nodes[1].text, QStringLiteral("only one marker"));
    EXPECT_EQ(list.nodes[2].parent, 1);
    EXPECT_EQ(writeChannelFile(keysAndTexts(list), list.table),
              QByteArray("1:0:1:1:1:1:1:0:0:0:;Before any bouquet;p;1;;;;;;\r\n"
                         "%%%only one marker\r\n"
                         "1:0:1:2:1:1:1:0:0:0:;Short line;;;;;;;;\r\n"
                         "1:0:1:3:1:1:1:0:0:0:;Name; with semicolon;p;1;;;;;;\r\n"));
}

TEST(ChannelKey, ParsesWhatItWrites)
{
    const auto key = ChannelKey::parse(QStringLiteral("000012X4096:0:0:0:0:0:0:0:0:0:/hdd/a.ts"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->number, 12);
    EXPECT_EQ(key->type, NodeType::File);
    EXPECT_TRUE(key->hasPath());
    EXPECT_EQ(key->toString(), QStringLiteral("000012X4096:0:0:0:0:0:0:0:0:0:/hdd/a.ts"));
    EXPECT_TRUE(ChannelKey::parse(QStringLiteral("000001K1:64:1:0:0:0:0:0:0:0:"))->isMarker());
    EXPECT_FALSE(ChannelKey::parse(QStringLiteral("00001K")));
    EXPECT_FALSE(ChannelKey::parse(QStringLiteral("000001Qx")));
}

} // namespace
