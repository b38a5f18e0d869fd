#include "core/output/StreamInfo.h"
#include "core/output/Handoff.h"
#include "core/settings/IniFile.h"

#include "../../support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const ReceiverAddress kReceiver{QStringLiteral("10.0.0.1"), QStringLiteral("root"),  QStringLiteral("pw"),
                                QStringLiteral("80"),       QStringLiteral("31339"), QStringLiteral("31343")};

PlayItem channel(const char* key)
{
    return {*ChannelKey::parse(QLatin1String(key)), QStringLiteral("Demo TV 1"), TreeImage::Tv};
}

TEST(StreamInfo, ConditionalAccessSystemsByName)
{
    EXPECT_EQ(conditionalAccessNames(QStringLiteral("1800:0604:")),
              QStringLiteral("1800:Nagra, 0604:Irdeto"));
    EXPECT_EQ(conditionalAccessNames(QStringLiteral("0100:18ff:")),
              QStringLiteral("0100:Seca/Mediaguard, 18ff:Kudelski SA"));
    EXPECT_EQ(conditionalAccessNames(QStringLiteral("18FF:")), QStringLiteral("18FF")); // case-sensitive
    EXPECT_EQ(conditionalAccessNames(QStringLiteral("4a60:1801:")),
              QStringLiteral("4a60:@Sky, 1801:Nagra A"));
}

TEST(StreamInfo, ARowsEmptyCellsShowWhatThePollFound)
{
    StreamPids pids;
    pids.video = 0xa1;
    pids.audio = 0x201;
    pids.allAudio = {0x201, 0x202};
    pids.caSystems = QStringLiteral("1800:");
    ChannelRow row;
    row.videoPid = QStringLiteral("0200");
    row.provider = QStringLiteral("DemoNet");
    const StreamInfo info = streamInfoOf(channel("000002K1:0:1:83:437:1:c00000:0:0:0:"), pids, &row,
                                         kReceiver.tvStream({QStringLiteral("0"), QStringLiteral("0064")}),
                                         QStringLiteral("None"));
    EXPECT_EQ(info.serviceId, QStringLiteral("1:0:1:83:437:1:c00000:0:0:0:"));
    EXPECT_EQ(info.videoPid, QStringLiteral("0200"));
    EXPECT_EQ(info.audioPid, QStringLiteral("0201"));
    EXPECT_EQ(info.audioPids, QStringLiteral("0201:0202"));
    EXPECT_EQ(info.encryption, QStringLiteral("1800:Nagra"));
    EXPECT_EQ(info.provider, QStringLiteral("DemoNet"));
    EXPECT_EQ(info.playerAddress, QStringLiteral("http://root:****@10.0.0.1:31339/0,0064"));
    EXPECT_EQ(info.audioPids, QStringLiteral("0201:0202"));
    storeStreamInfo(info, row);
    EXPECT_EQ(row.audioPid, QStringLiteral("0201")); // storing unchanged fields fixes the polled PIDs
}

TEST(StreamInfo, AFileOfTheReceiversDiskHasNothingToEdit)
{
    StreamPids pids;
    pids.allAudio.clear();
    pids.audio = 0x66;
    const StreamInfo info =
        streamInfoOf(channel("000009X4096:0:0:0:0:0:0:0:0:0:/hdd/a.ts"), pids, nullptr,
                     kReceiver.ftpFile(QStringLiteral("hdd/a.ts")), QStringLiteral("None"));
    EXPECT_FALSE(info.editable);
    EXPECT_EQ(info.videoPid, QStringLiteral("0000"));
    EXPECT_EQ(info.audioPids, QStringLiteral("0000"));
    EXPECT_EQ(info.provider, QStringLiteral("unknown"));
    EXPECT_EQ(info.encryption, QStringLiteral("None"));
}

TEST(Handoff, APlaylistHasItsTwoKeysAndKeepsTheRest)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("News.pls"));
    home.write(QStringLiteral("News.pls"),
               "[playlist]\r\nFile1=old\r\nTitle1=old\r\nFile2=other\r\nNumberOfEntries=2\r\n");
    ASSERT_TRUE(writePlaylist(path, kReceiver.tvStream({QStringLiteral("0"), QStringLiteral("0064")}),
                              QStringLiteral("News")));
    EXPECT_EQ(home.read(QStringLiteral("News.pls")),
              QByteArray("[playlist]\r\nFile1=http://10.0.0.1:31339/0,0064\r\nTitle1=News\r\nFile2=other\r\n"
                         "NumberOfEntries=2\r\n"));
}

TEST(Handoff, OnlyAFilesAddressKeepsItsLoginAndThenThePlaylistIsTheOwners)
{
    EXPECT_EQ(kReceiver.tvStream({QStringLiteral("0"), QStringLiteral("0064")}).forHandoff(),
              QStringLiteral("http://10.0.0.1:31339/0,0064"));
    EXPECT_EQ(kReceiver.ftpFile(QStringLiteral("hdd/a.ts")).forHandoff(),
              QStringLiteral("ftp://root:pw@10.0.0.1/hdd/a.ts"));
    TempHome home;
    const QString path = home.file(QStringLiteral("a.pls"));
    ASSERT_TRUE(writePlaylist(path, kReceiver.ftpFile(QStringLiteral("hdd/a.ts")), QStringLiteral("a")));
    EXPECT_TRUE(home.read(QStringLiteral("a.pls")).contains("File1=ftp://root:pw@10.0.0.1/hdd/a.ts"));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
