#include "channels/ChannelListDownload.h"

#include "../../fakes/Fakes.h"
#include "../../support/TempHome.h"

#include <gtest/gtest.h>

namespace {

const QString kLogin = QStringLiteral("http://root:pw@127.0.0.9:80/");

QString list(const char* reference)
{
    return kLogin + QStringLiteral("cgi-bin/getServices?ref=") + QLatin1String(reference);
}

struct Recorder : DownloadObserver
{
    QList<int> steps;
    QList<QByteArray> names;
    QList<int> progress_;
    void step(int i) override { steps << i; }
    void channel(const QByteArray& name) override { names << name; }
    void progress(int v) override { progress_ << v; }
};

class Download : public ::testing::Test
{
protected:
    FakeFetcher fetcher;
    TempHome home;
    Recorder recorder;
    QString path() const { return home.file(QStringLiteral("channels.txt")); }

    void SetUp() override
    {
        fetcher.replies[list("4097:7:0:6:0:0:0:0:0:0:")] = "4097:7:0:1:0:0:0:0:0:0:/a.tv;\xC2\x86"
                                                           "Fav\xC2\x87\n4097:7:0:2:0:0:0:0:0:0:/b.tv;Gone\n";
        fetcher.replies[list("4097:7:0:1:0:0:0:0:0:0:/a.tv")] = "1:0:1:1:1:1:1:0:0:0:;One;Prov;192\n\n"
                                                                "1:0:1:2:1:1:1:0:0:0:;Two;130\n"
                                                                "no name\n"
                                                                "1:0:1:3:1:1:1:0:0:0:;Thr\xC3\xA9\xC2\x87\n";
        fetcher.replies[list("4097:7:0:2:0:0:0:0:0:0:/b.tv")] = "E: error during list services";
        fetcher.replies[list("4097:7:0:1:0:0:0:0:0:0:")] = "1:0:1:1:1:1:1:0:0:0:/hdd/movie/x.ts;Rec;192\n";
    }
};

TEST_F(Download, WritesTheUserBouquetsInTheChannelListFormat)
{
    ChannelListDownload download(fetcher, kLogin, false);
    ASSERT_TRUE(download.run(false, path(), recorder));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")),
              QByteArray("%%%Fav\r\n"
                         "1:0:1:1:1:1:1:0:0:0:;One;Prov;192;;;;;;\r\n"
                         "1:0:1:2:1:1:1:0:0:0:;Two;unknown;130;;;;;;\r\n"
                         "1:0:1:3:1:1:1:0:0:0:;Thr\xE9;unknown;unknown;;;;;;\r\n"));
    EXPECT_EQ(recorder.steps, (QList<int>{0, 1, 2}));
    EXPECT_EQ(recorder.progress_, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(recorder.names, (QList<QByteArray>{"One", "Two", "Thr\xE9"}));
    EXPECT_EQ(fetcher.requested.size(), 5); // three lists, two bouquets
}

TEST_F(Download, RecordingsWhenAskedFor)
{
    ChannelListDownload download(fetcher, kLogin, true);
    ASSERT_TRUE(download.run(false, path(), recorder));
    EXPECT_TRUE(
        home.read(QStringLiteral("channels.txt"))
            .endsWith("%%%Recordings\r\n1:0:1:1:1:1:1:0:0:0:/hdd/movie/x.ts;Rec;unknown;192;;;;;;\r\n"));
}

TEST_F(Download, EverythingAddsTheSatellitesServicesLists)
{
    fetcher.replies[list("1:15:fffffffc:12:0:0:0:0:0:0:")] =
        "1:31:ffffffff:12:c00000:c0:0:0:0:0:;Sat - provider\n"
        "1:31:fffffffe:12:c00000:c0:0:0:0:0:;Sat - services\n";
    fetcher.replies[list("1:31:fffffffe:12:c00000:c0:0:0:0:0:")] = "1:0:1:5:1:1:1:0:0:0:;Five;P;192\n";
    fetcher.replies[list("1:15:fffffffc:4:0:0:0:0:0:0:")] =
        "1:31:fffffffe:4:c00000:c0:0:0:0:0:;Sat - services\n";
    fetcher.replies[list("1:31:fffffffe:4:c00000:c0:0:0:0:0:")] = "1:0:2:6:1:1:1:0:0:0:;Six;P;192\n";
    ChannelListDownload download(fetcher, kLogin, false);
    ASSERT_TRUE(download.run(true, path(), recorder));
    EXPECT_TRUE(home.read(QStringLiteral("channels.txt"))
                    .endsWith("%%%Sat - TV\r\n1:0:1:5:1:1:1:0:0:0:;Five;P;192;;;;;;\r\n"
                              "%%%Sat - Radio\r\n1:0:2:6:1:1:1:0:0:0:;Six;P;192;;;;;;\r\n"));
    EXPECT_EQ(recorder.progress_.last(), 4);
    EXPECT_EQ(recorder.steps.last(), 3);
}

TEST_F(Download, ABouquetMentioningErrorAnywhereIsLeftOut)
{
    fetcher.replies[list("4097:7:0:1:0:0:0:0:0:0:/a.tv")] = "1:0:1:1:1:1:1:0:0:0:;Terror TV;P;192\n";
    ChannelListDownload download(fetcher, kLogin, false);
    ASSERT_TRUE(download.run(false, path(), recorder));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray());
}

TEST_F(Download, ALostConnectionKeepsThePreviousList)
{
    home.write(QStringLiteral("channels.txt"), "%%%Old\r\n");
    fetcher.failAfter = 2;
    ChannelListDownload download(fetcher, kLogin, false);
    EXPECT_FALSE(download.run(false, path(), recorder));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray("%%%Old\r\n"));
    EXPECT_EQ(fetcher.requested.size(), 3); // nothing more asked once the receiver is gone
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("channels.txt")});
}

TEST_F(Download, ARefusedLoginKeepsThePreviousList)
{
    home.write(QStringLiteral("channels.txt"), "%%%Old\r\n");
    fetcher.status = 401;
    ChannelListDownload download(fetcher, kLogin, false);
    EXPECT_FALSE(download.run(false, path(), recorder));
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray("%%%Old\r\n"));
}

TEST(ChannelLine, FieldsByTheReceiversFieldCount)
{
    EXPECT_EQ(ChannelListDownload::channelLine("r;Name"), QByteArray("r;Name;unknown;unknown;;;;;;"));
    EXPECT_EQ(ChannelListDownload::channelLine("r;Name;130"), QByteArray("r;Name;unknown;130;;;;;;"));
    EXPECT_EQ(ChannelListDownload::channelLine("r;Name;Pr\xC3\xB6;-300"),
              QByteArray("r;Name;Pr\xF6;-300;;;;;;"));
    EXPECT_EQ(ChannelListDownload::channelLine("r;Name;P;192;selected"),
              QByteArray("r;Name;unknown;unknown;;;;;;"));
    EXPECT_EQ(ChannelListDownload::channelLine("no name"), QByteArray());
}

} // namespace
