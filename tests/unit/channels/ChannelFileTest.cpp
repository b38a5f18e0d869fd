#include "channels/ChannelFile.h"

#include <gtest/gtest.h>

namespace {

const QString kAudio = QStringLiteral("mp3;wav");
const QString kVideo = QStringLiteral("ts");

ChannelList read(const QByteArray& file)
{
    return readChannelFile(file, kAudio, kVideo);
}

std::vector<std::pair<QString, QString>> keysAndTexts(const ChannelList& list)
{
    std::vector<std::pair<QString, QString>> nodes;
    for (const ChannelNode& node : list.nodes)
        nodes.emplace_back(node.key, node.text);
    return nodes;
}

TEST(ChannelFile, OneBouquetWithTwoChannels)
{
    const ChannelList list = read("%%%Favourites\r\n"
                                  "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
                                  "1:0:1:84:437:1:c00000:0:0:0:;Demo TV 2;DemoNet;192;;;;;;\r\n");
    ASSERT_EQ(list.nodes.size(), 3u); // Text2
    EXPECT_EQ(list.nodes[0].key, QStringLiteral("000001KFavourites"));
    EXPECT_EQ(list.nodes[0].kind, NodeKind::Bouquet);
    EXPECT_EQ(list.nodes[0].image, 2);
    EXPECT_EQ(list.nodes[1].key, QStringLiteral("000001K1:0:1:83:437:1:c00000:0:0:0:"));
    EXPECT_EQ(list.nodes[1].text, QStringLiteral("Demo TV 1"));
    EXPECT_EQ(list.nodes[1].parent, 0);
    EXPECT_EQ(list.nodes[1].image, 3);
    EXPECT_EQ(list.nodes[2].key, QStringLiteral("000002K1:0:1:84:437:1:c00000:0:0:0:"));
    EXPECT_EQ(list.rootKey, QStringLiteral("000002FDreambox"));
    const ChannelRow& row = list.table.value(list.nodes[1].key);
    EXPECT_EQ(row[ChannelRow::Provider], QStringLiteral("DemoNet"));
    EXPECT_EQ(row[ChannelRow::Satpos], QStringLiteral("192"));
    EXPECT_EQ(row[ChannelRow::Apids], QStringLiteral("APIDS"));
}

TEST(ChannelFile, EmptyFileHasOnlyTheRoot)
{
    const ChannelList list = read("");
    EXPECT_TRUE(list.nodes.empty());
    EXPECT_EQ(list.rootKey, QStringLiteral("000000FDreambox"));
}

TEST(ChannelFile, PicturesTellSeparatorsRadioAndScrambledServices)
{
    const ChannelList list = read("%%%B\r\n"
                                  "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
                                  "1:0:2:100:437:1:c00000:0:0:0:;Radio;p;192;;;;;;0100:\r\n"
                                  "1:0:1:83:437:1:c00000:0:0:0:;TV;p;192;;;;;;1800:\r\n"
                                  "1:0:1:83:437:1:c00000:0:0:0:/hdd/music/song.mp3;Song;p;192;;;;;;\r\n"
                                  "1:0:1:83:437:1:c00000:0:0:0:/hdd/movie/show.ts;Show;p;192;;;;;;\r\n");
    EXPECT_EQ(list.nodes[1].image, 0);
    EXPECT_TRUE(list.nodes[1].bold);
    EXPECT_EQ(list.nodes[2].image, 6);
    EXPECT_FALSE(list.nodes[2].bold);
    EXPECT_EQ(list.nodes[3].image, 5);
    EXPECT_EQ(list.nodes[4].image, 4);
    EXPECT_EQ(list.nodes[5].image, 3);
}

TEST(ChannelFile, FolderLinesNestInTheirBouquetAndAreSavedAsBouquets)
{
    const QByteArray file = "%%%B\r\n%%>x%%>Folder\r\n1:0:1:1:1:1:1:0:0:0:;In folder;p;1;;;;;;\r\n";
    const ChannelList list = read(file);
    ASSERT_EQ(list.nodes.size(), 3u);
    EXPECT_EQ(list.nodes[1].key, QStringLiteral("000002KFolder"));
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
    ChannelRow& row = list.table[list.nodes[1].key];
    row[ChannelRow::Pmt] = QStringLiteral("0064");
    row[ChannelRow::VPid] = QStringLiteral("00a1");
    row[ChannelRow::APid] = QStringLiteral("0066");
    row[ChannelRow::PPid] = QStringLiteral("00a2");
    row[ChannelRow::TPid] = QStringLiteral("0068");
    row[ChannelRow::Ca] = QStringLiteral("1800:0604:");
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

} // namespace
