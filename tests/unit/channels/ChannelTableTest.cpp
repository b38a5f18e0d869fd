/*
 * Checks ChannelTable, which turns a channel list into a flat array of nodes. Each node has a
 * kind, a key, a parent, a text and a picture. The key is a six-digit number, a type letter and a
 * payload. Lines starting %%% open bouquets and %%>x%%> lines open folders; other lines are
 * channel rows of semicolon-separated cells. toBytes turns the table back into file bytes and must
 * reproduce what the program wrote, including after channel rows are edited through channelRow. It
 * must also keep the file's encoding, or switch to UTF-8 when a cell needs it.
 */
#include "core/channels/ChannelTable.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

ChannelTable read(const QByteArray& file)
{
    // As the picture test shows, references ending in the first list's extensions get the radio
    // picture and those ending in the second list's get the TV picture.
    return ChannelTable(file, ChannelFile::Pictures(QStringLiteral("mp3;wav"), QStringLiteral("ts")));
}

QByteArray fixture(const QString& name)
{
    // A missing fixture is reported as a failure but returns empty bytes, so the test carries on.
    QFile file(QStringLiteral(TEST_DATA "/channels/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QString keyOf(const ChannelTable& table, int node)
{
    return table.key(node).toString();
}

// What playing every third channel teaches the rows.
void playEveryThirdChannel(ChannelTable& table)
{
    // The counter runs over channels only; bouquets and folders are skipped. So c is the channel's
    // position among channels.
    int channel = 0;
    for (int node = 0; node < table.size(); ++node) {
        if (table.kind(node) != NodeKind::Channel)
            continue;
        const int c = channel++;
        // Only channels 0, 3, 6 and so on are played.
        if (c % 3 != 0)
            continue;
        ChannelRow* row = table.channelRow(table.key(node));
        ASSERT_TRUE(row);
        row->pmtPid = QStringLiteral("0064");
        row->videoPid = QStringLiteral("00a1");
        row->audioPid = QStringLiteral("0066");
        row->pcrPid = QStringLiteral("00a1");
        // Teletext is set only for odd c and CA only when c is a multiple of 5. So c=0 gets CA,
        // c=3 gets teletext and c=15 gets both, which covers every combination.
        row->teletextPid = c % 2 ? QStringLiteral("0068") : QString();
        row->caSystems = c % 5 == 0 ? QStringLiteral("1800:") : QString();
    }
}

TEST(ChannelTable, OneBouquetWithTwoChannels)
{
    ChannelTable table = read("%%%Favourites\r\n"
                              "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
                              "1:0:1:84:437:1:c00000:0:0:0:;Demo TV 2;DemoNet;192;;;;;;\r\n");
    ASSERT_EQ(table.size(), 3); // Text2
    // The bouquet and the first channel both carry number 1, so a key is only unique together with
    // its type and payload.
    EXPECT_EQ(keyOf(table, 0), QStringLiteral("000001KFavourites"));
    EXPECT_EQ(table.kind(0), NodeKind::Bouquet);
    EXPECT_EQ(table.image(0), TreeImage::Group);
    EXPECT_EQ(keyOf(table, 1), QStringLiteral("000001K1:0:1:83:437:1:c00000:0:0:0:"));
    EXPECT_EQ(table.text(1), QStringLiteral("Demo TV 1"));
    EXPECT_EQ(table.parent(1), 0);
    EXPECT_EQ(table.image(1), TreeImage::Tv);
    EXPECT_EQ(keyOf(table, 2), QStringLiteral("000002K1:0:1:84:437:1:c00000:0:0:0:"));
    // The root key's number is 2 here and 0 for an empty file.
    EXPECT_EQ(table.rootKey().toString(), QStringLiteral("000002FDreambox"));
    EXPECT_EQ(table.childCount(ChannelTable::TopLevel), 1);
    EXPECT_EQ(table.childCount(0), 2);
    EXPECT_EQ(table.child(0, 1), 2);
    EXPECT_EQ(table.indexInParent(2), 1);
    for (int node = 0; node < table.size(); ++node)
        EXPECT_EQ(table.find(table.key(node)), node);
    // The same payload with another number is not found, so find compares the number as well.
    EXPECT_EQ(table.find(*ChannelKey::parse(QStringLiteral("000002K1:0:1:83:437:1:c00000:0:0:0:"))), -1);
    const ChannelRow* row = table.channelRow(table.key(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->provider, QStringLiteral("DemoNet"));
    EXPECT_EQ(row->orbitalPosition, QStringLiteral("192"));
    EXPECT_FALSE(table.channelRow(table.key(0))); // a bouquet has no row
}

TEST(ChannelTable, EmptyFileHasOnlyTheRoot)
{
    const ChannelTable table = read("");
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.rootKey().toString(), QStringLiteral("000000FDreambox"));
}

TEST(ChannelTable, PicturesTellSeparatorsRadioAndScrambledServices)
{
    const ChannelTable table =
        read("%%%B\r\n"
             "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
             "1:0:2:100:437:1:c00000:0:0:0:;Radio;p;192;;;;;;0100:\r\n"
             "1:0:1:83:437:1:c00000:0:0:0:;TV;p;192;;;;;;1800:\r\n"
             "1:0:1:83:437:1:c00000:0:0:0:/hdd/music/song.mp3;Song;p;192;;;;;;\r\n"
             "1:0:1:83:437:1:c00000:0:0:0:/hdd/movie/show.ts;Show;p;192;;;;;;\r\n"
             "1:0:1:83:437:1:c00000:0:0:0:/hdd/movie/show.ts.mp3;Both;p;192;;;;;;\r\n");
    // The separator gets no picture. Service type 2 gives radio and type 1 gives TV. A non-empty
    // last cell gives the scrambled variant, and file references are judged by extension.
    EXPECT_EQ(table.image(1), TreeImage::None);
    EXPECT_EQ(table.image(2), TreeImage::RadioScrambled);
    EXPECT_EQ(table.image(3), TreeImage::TvScrambled);
    EXPECT_EQ(table.image(4), TreeImage::Radio);
    EXPECT_EQ(table.image(5), TreeImage::Tv);
    EXPECT_EQ(table.image(6), TreeImage::Tv); // video wins
}

TEST(ChannelTable, FolderLinesNestInTheirBouquetAndAreSavedAsBouquets)
{
    // The single-marker folder line gets key number 2 and kind Folder. toBytes writes it back as a
    // plain %%% bouquet line.
    const ChannelTable table = read("%%%B\r\n%%>x%%>Folder\r\n1:0:1:1:1:1:1:0:0:0:;In folder;p;1;;;;;;\r\n");
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(keyOf(table, 1), QStringLiteral("000002KFolder"));
    EXPECT_EQ(table.kind(1), NodeKind::Folder);
    EXPECT_EQ(table.parent(1), 0);
    EXPECT_EQ(table.parent(2), 1);
    EXPECT_EQ(table.toBytes(),
              QByteArray("%%%B\r\n%%%Folder\r\n1:0:1:1:1:1:1:0:0:0:;In folder;p;1;;;;;;\r\n"));
}

TEST(ChannelTable, LinesTheDownloadNeverWritesAreKept)
{
    // A channel before any bouquet is top level. A line with only one %%> marker becomes a group
    // whose text follows the marker, and the short row nests under it. The inner %%% in the last
    // bouquet is dropped, which leaves two spaces.
    const ChannelTable table = read("1:0:1:1:1:1:1:0:0:0:;Before any bouquet;p;1;;;;;;\r\n"
                                    "%%>only one marker\r\n"
                                    "1:0:1:2:1:1:1:0:0:0:;Short line\r\n"
                                    "%%%Sky %%% Sport\r\n");
    ASSERT_EQ(table.size(), 4);
    EXPECT_EQ(table.parent(0), ChannelTable::TopLevel);
    EXPECT_EQ(table.text(1), QStringLiteral("only one marker"));
    EXPECT_EQ(table.parent(2), 1);
    EXPECT_EQ(table.text(3), QStringLiteral("Sky  Sport"));
    EXPECT_EQ(table.find(table.key(3)), 3);
}

// Saving at exit writes byte for byte what the program always wrote for the same file and the
// same channels played (the saved/ files were written by the program before this table).
TEST(ChannelTable, SavingWritesWhatTheProgramAlwaysWrote)
{
    // Each fixture must round-trip unchanged. After playEveryThirdChannel, it must match its
    // -played counterpart.
    for (const char* name : {"user-bouquets", "everything-with-recordings", "hand-edited"}) {
        const QString file = QLatin1String(name) + QStringLiteral(".txt");
        EXPECT_EQ(read(fixture(file)).toBytes(), fixture(QStringLiteral("saved/") + file)) << name;
        ChannelTable played = read(fixture(file));
        playEveryThirdChannel(played);
        EXPECT_EQ(played.toBytes(),
                  fixture(QStringLiteral("saved/") + QLatin1String(name) + QStringLiteral("-played.txt")))
            << name;
    }
}

TEST(ChannelTable, AChannelNamedLikeItsReferenceStaysAChannel)
{
    // The reference equals the name, yet the line stays a channel. The PMT value lands in the
    // fifth cell.
    const QByteArray file = "%%%B\r\nabc;abc;p;1;;;;;;\r\n";
    ChannelTable table = read(file);
    EXPECT_EQ(table.kind(1), NodeKind::Channel);
    table.channelRow(table.key(1))->pmtPid = QStringLiteral("0064");
    EXPECT_EQ(table.toBytes(), QByteArray("%%%B\r\nabc;abc;p;1;0064;;;;;\r\n"));
}

TEST(ChannelTable, AUtf8ListReadsByItsMarkAndKeepsTheReceiversReferenceBytes)
{
    // The first three bytes are the UTF-8 mark; the expected texts below show the rest decoded as
    // UTF-8.
    const QByteArray file =
        "\xEF\xBB\xBF%%%\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE\r\n"
        "1:0:1:1:1:1:1:0:0:0:/hdd/movie/\xC3\x84.ts;\xCE\x95\xCE\xA1\xCE\xA4;p;1;;;;;;\r\n";
    ChannelTable table = read(file);
    EXPECT_EQ(table.encoding(), ChannelFile::Encoding::Utf8);
    EXPECT_EQ(table.text(0), QStringLiteral("Кино"));
    EXPECT_EQ(table.text(1), QStringLiteral("ΕΡΤ"));
    // One character per byte: what zapTo sends back is what the receiver issued.
    EXPECT_EQ(table.key(1).payload, QStringLiteral("1:0:1:1:1:1:1:0:0:0:/hdd/movie/\u00c3\u201e.ts"));
    EXPECT_EQ(table.find(table.key(1)), 1);
    // Unchanged, the table writes back the mark and every byte as read.
    EXPECT_EQ(table.toBytes(), file);
    table.channelRow(table.key(1))->pmtPid = QStringLiteral("0064");
    // Editing one cell changes only that cell.
    EXPECT_EQ(table.toBytes(), QByteArray(file).replace("p;1;;", "p;1;0064;"));
}

TEST(ChannelTable, ACellTheCodePageCannotWriteTurnsTheFileIntoUtf8)
{
    // The file has no mark, so it is read by code page. The Cyrillic provider cannot be written in
    // that code page, so the whole file is written as UTF-8 with the mark. The bouquet name is
    // re-encoded, but the reference keeps its raw byte.
    ChannelTable table = read("%%%Caf\xE9\r\n1:0:1:1:1:1:1:0:0:0:/hdd/\xC4.ts;One;p;1;;;;;;\r\n");
    table.channelRow(table.key(1))->provider = QStringLiteral("Первый");
    EXPECT_EQ(table.toBytes(),
              QByteArray("\xEF\xBB\xBF%%%Caf\xC3\xA9\r\n1:0:1:1:1:1:1:0:0:0:/hdd/\xC4.ts;One;"
                         "\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9;1;;;;;;\r\n"));
    // Reading the rewritten file yields the same key and bouquet text, so the switch loses
    // nothing.
    const ChannelTable again = read(table.toBytes());
    EXPECT_EQ(again.key(1), table.key(1));
    EXPECT_EQ(again.text(0), QStringLiteral("Caf\u00e9"));
}

TEST(ChannelTable, AFirstReferenceThatBeginsLikeTheUtf8MarkStaysAChannel)
{
    // The mark bytes here follow an empty line, so they are part of a reference and not a file
    // mark. The empty line adds no node, and writing and rereading must keep the line a channel.
    const ChannelTable table = read("\r\n\xEF\xBB\xBF%%>x;Name;p;1;;;;;;\r\n");
    ASSERT_EQ(table.size(), 1);
    const ChannelTable again = read(table.toBytes());
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.kind(0), NodeKind::Channel);
    EXPECT_EQ(again.key(0), table.key(0));
    EXPECT_EQ(again.text(0), QStringLiteral("Name"));
    EXPECT_EQ(again.toBytes(), table.toBytes());
}

TEST(ChannelKey, ParsesWhatItWrites)
{
    // The key format is a zero-padded six-digit number, one type letter (X for a file), then the
    // payload.
    const auto key = ChannelKey::parse(QStringLiteral("000012X4096:0:0:0:0:0:0:0:0:0:/hdd/a.ts"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->number, 12);
    EXPECT_EQ(key->type, NodeType::File);
    EXPECT_TRUE(key->hasPath());
    EXPECT_EQ(key->toString(), QStringLiteral("000012X4096:0:0:0:0:0:0:0:0:0:/hdd/a.ts"));
    // A number over six digits is written in full rather than cut.
    EXPECT_EQ((ChannelKey{1234567, NodeType::Channel, QStringLiteral("x")}).toString(),
              QStringLiteral("1234567Kx"));
    EXPECT_TRUE(ChannelKey::parse(QStringLiteral("000001K1:64:1:0:0:0:0:0:0:0:"))->isMarker());
    // Five digits are rejected, and so is the unknown letter Q.
    EXPECT_FALSE(ChannelKey::parse(QStringLiteral("00001K")));
    EXPECT_FALSE(ChannelKey::parse(QStringLiteral("000001Qx")));
}

} // namespace
