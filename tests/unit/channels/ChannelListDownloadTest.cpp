#include "core/channels/ChannelListDownload.h"
#include "core/box/PingStatus.h"
#include "core/channels/ChannelFileWriter.h"

#include "../../fakes/Fakes.h"
#include "../../support/FullDisk.h"
#include "../../support/Samples.h"
#include "../../support/TempHome.h"

#include <QDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

QByteArray list(const char* reference)
{
    return QByteArray("cgi-bin/getServices?ref=") + reference;
}

class Download : public ::testing::Test
{
protected:
    FakeTransport transport;
    TempHome home;
    QList<int> steps;
    QList<int> progress;
    QStringList names;
    std::optional<int> finished;
    std::optional<ChannelListDownload::Failure> failure;
    QString problem;
    QString unreachable;

    QString path() const { return home.file(QStringLiteral("channels.txt")); }

    void SetUp() override
    {
        transport.setReply(list("4097:7:0:6:0:0:0:0:0:0:"),
                           "4097:7:0:1:0:0:0:0:0:0:/a.tv;\xC2\x86"
                           "Fav\xC2\x87\n4097:7:0:2:0:0:0:0:0:0:/b.tv;Gone\n");
        transport.setReply(list("4097:7:0:1:0:0:0:0:0:0:/a.tv"),
                           "1:0:1:1:1:1:1:0:0:0:;One;Prov;192\n\n"
                           "1:0:1:2:1:1:1:0:0:0:;Two;130\n"
                           "no name\n"
                           "1:0:1:3:1:1:1:0:0:0:;Thr\xC3\xA9\xC2\x87\n");
        transport.setReply(list("4097:7:0:2:0:0:0:0:0:0:/b.tv"), "E: error during list services");
        transport.setReply(list("4097:7:0:1:0:0:0:0:0:0:"), "1:0:1:1:1:1:1:0:0:0:/hdd/movie/x.ts;Rec;192\n");
    }

    // Runs a download to its end against the fake receiver.
    void run(bool everything, bool withRecordings = false, const QString& target = {})
    {
        ChannelListDownload download(transport, receiver(),
                                     {everything, withRecordings, target.isEmpty() ? path() : target});
        watch(download);
        download.start();
        transport.answerAll();
    }
    static BoxApi::AddressSource receiver()
    {
        return [] {
            return ReceiverAddress{QStringLiteral("127.0.0.9"),
                                   QStringLiteral("root"),
                                   QStringLiteral("pw"),
                                   QStringLiteral("80"),
                                   {},
                                   {}};
        };
    }
    void watch(ChannelListDownload& download)
    {
        QObject::connect(&download, &ChannelListDownload::stepStarted, [this](int s) { steps << s; });
        QObject::connect(&download, &ChannelListDownload::progressChanged, [this](int v) { progress << v; });
        QObject::connect(&download, &ChannelListDownload::channelWritten,
                         [this](const QString& n) { names << n; });
        QObject::connect(&download, &ChannelListDownload::finished, [this](int n) { finished = n; });
        QObject::connect(&download, &ChannelListDownload::failed,
                         [this](ChannelListDownload::Failure f, const QString& p) {
                             failure = f;
                             problem = p;
                         });
        QObject::connect(&download, &ChannelListDownload::unreachable,
                         [this](const QString& s) { unreachable = s; });
    }
};

TEST_F(Download, WritesTheUserBouquetsInTheChannelListFormat)
{
    run(false);
    ASSERT_EQ(finished, 3);
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")),
              QByteArray("%%%Fav\r\n"
                         "1:0:1:1:1:1:1:0:0:0:;One;Prov;192;;;;;;\r\n"
                         "1:0:1:2:1:1:1:0:0:0:;Two;unknown;130;;;;;;\r\n"
                         "1:0:1:3:1:1:1:0:0:0:;Thr\xE9;unknown;unknown;;;;;;\r\n"));
    EXPECT_EQ(steps, (QList<int>{0, 1, 2}));
    EXPECT_EQ(progress, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Thr\u00e9")}));
    // Two pings, then in order: the TV list and its two bouquets, the radio and file lists.
    EXPECT_EQ(transport.sent,
              (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9"),
                           QStringLiteral("GET ") + QLatin1String(list("4097:7:0:6:0:0:0:0:0:0:")),
                           QStringLiteral("GET ") + QLatin1String(list("4097:7:0:1:0:0:0:0:0:0:/a.tv")),
                           QStringLiteral("GET ") + QLatin1String(list("4097:7:0:2:0:0:0:0:0:0:/b.tv")),
                           QStringLiteral("GET ") + QLatin1String(list("4097:7:0:4:0:0:0:0:0:0:")),
                           QStringLiteral("GET ") + QLatin1String(list("4097:7:0:3:0:0:0:0:0:0:"))}));
}

TEST_F(Download, TheReceiversSampleRepliesMakeTheList)
{
    transport.setReply(list("4097:7:0:6:0:0:0:0:0:0:"), receiverSample("getServices-bouquets.sample.txt"));
    transport.setReply(list("4097:7:0:33fc5:0:0:0:0:0:0:/var/tuxbox/config/enigma/userbouquet.33fc5.tv"),
                       receiverSample("getServices-bouquet.sample.txt"));
    transport.setReply(list("4097:7:0:5e6f7:0:0:0:0:0:0:/var/tuxbox/config/enigma/userbouquet.5e6f7.tv"),
                       receiverSample("getServices-error.sample.txt"));
    transport.setReply(list("4097:7:0:1:0:0:0:0:0:0:"), receiverSample("getServices-recordings.sample.txt"));
    transport.setReply(list("1:15:fffffffc:12:0:0:0:0:0:0:"),
                       receiverSample("getServices-satellites.sample.txt"));
    transport.setReply(list("1:31:fffffffe:12:820000:82:0:0:0:0:"), "1:0:1:5:1:1:1:0:0:0:;Astra One;P;130\n");
    run(true, true);
    ASSERT_TRUE(finished);
    const QByteArray written = home.read(QStringLiteral("channels.txt"));
    EXPECT_TRUE(written.startsWith("%%%Favourites (TV)\r\n"
                                   "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
                                   "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
                                   "1:0:1:84:437:1:c00000:0:0:0:;Demo TV 2 HD-Test;DemoNet;192;;;;;;\r\n"
                                   "1:0:1:2f3:3f9:1:820000:0:0:0:;Beispiel S\xFC"
                                   "d;\xD6"
                                   "ffentlicher Demo-Verbund;130;;;;;;\r\n"))
        << written.constData();
    // A bouquet the receiver could not list is left out.
    EXPECT_FALSE(written.contains("%%%Sport")) << written.constData();
    EXPECT_TRUE(
        written.contains("%%%Recordings\r\n1:0:1:83:437:1:c00000:0:0:0:/hdd/movie/05-12-17 - Demo TV 1 - "
                         "Evening News.ts;Evening News;unknown;192;;;;;;\r\n"));
    EXPECT_TRUE(written.contains("%%%Sat 13.0E - TV\r\n1:0:1:5:1:1:1:0:0:0:;Astra One;P;130;;;;;;\r\n"));
}

TEST_F(Download, RecordingsWhenAskedFor)
{
    run(false, true);
    EXPECT_TRUE(
        home.read(QStringLiteral("channels.txt"))
            .endsWith("%%%Recordings\r\n1:0:1:1:1:1:1:0:0:0:/hdd/movie/x.ts;Rec;unknown;192;;;;;;\r\n"));
}

TEST_F(Download, EverythingAddsTheSatellitesServicesLists)
{
    transport.setReply(list("1:15:fffffffc:12:0:0:0:0:0:0:"),
                       "1:31:ffffffff:12:c00000:c0:0:0:0:0:;Sat - provider\n"
                       "1:31:fffffffe:12:c00000:c0:0:0:0:0:;Sat - services\n");
    transport.setReply(list("1:31:fffffffe:12:c00000:c0:0:0:0:0:"), "1:0:1:5:1:1:1:0:0:0:;Five;P;192\n");
    transport.setReply(list("1:15:fffffffc:4:0:0:0:0:0:0:"),
                       "1:31:fffffffe:4:c00000:c0:0:0:0:0:;Sat - services\n");
    transport.setReply(list("1:31:fffffffe:4:c00000:c0:0:0:0:0:"), "1:0:2:6:1:1:1:0:0:0:;Six;P;192\n");
    run(true);
    EXPECT_TRUE(home.read(QStringLiteral("channels.txt"))
                    .endsWith("%%%Sat - TV\r\n1:0:1:5:1:1:1:0:0:0:;Five;P;192;;;;;;\r\n"
                              "%%%Sat - Radio\r\n1:0:2:6:1:1:1:0:0:0:;Six;P;192;;;;;;\r\n"));
    EXPECT_EQ(progress.last(), 4);
    EXPECT_EQ(steps.last(), 3);
}

TEST_F(Download, ABouquetMentioningErrorAnywhereIsLeftOut)
{
    transport.setReply(list("4097:7:0:1:0:0:0:0:0:0:/a.tv"), "1:0:1:1:1:1:1:0:0:0:;Terror TV;P;192\n");
    run(false);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray());
}

TEST_F(Download, AReferenceGoesBackByteForByte)
{
    transport.setReply(list("4097:7:0:6:0:0:0:0:0:0:"), "4097:7:0:1:0:0:0:0:0:0:/Fu\xDF"
                                                        "ball \x96 Best.tv;Fu\xC3\x9F"
                                                        "ball\n");
    transport.setReply("cgi-bin/getServices?ref=4097:7:0:1:0:0:0:0:0:0:/Fu%DFball%20%96%20Best.tv",
                       "1:0:1:1:1:1:1:0:0:0:;Goal;P;192\n");
    run(false);
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")),
              QByteArray("%%%Fu\xDF"
                         "ball\r\n1:0:1:1:1:1:1:0:0:0:;Goal;P;192;;;;;;\r\n"));
}

struct Failure
{
    const char* name;
    std::function<void(FakeTransport&)> breakIt;
    const char* problem;
    ChannelListDownload::Failure kind = ChannelListDownload::Failure::Receiver;
};

void PrintTo(const Failure& f, std::ostream* os)
{
    *os << f.name;
}

class DownloadFailure : public Download, public ::testing::WithParamInterface<Failure>
{
};

TEST_P(DownloadFailure, KeepsThePreviousListAndSaysWhy)
{
    home.write(QStringLiteral("channels.txt"), "%%%Old\r\n");
    GetParam().breakIt(transport);
    run(false);
    EXPECT_FALSE(finished);
    EXPECT_EQ(failure, GetParam().kind);
    EXPECT_TRUE(problem.contains(QLatin1String(GetParam().problem))) << problem.toStdString();
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray("%%%Old\r\n"));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("channels.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    Receiver, DownloadFailure,
    ::testing::Values(
        Failure{"LostConnection",
                [](FakeTransport& t) { t.setNoAnswer(list("4097:7:0:2:0:0:0:0:0:0:/b.tv")); },
                "did not answer"},
        Failure{"RefusedLogin",
                [](FakeTransport& t) { t.setReply(list("4097:7:0:6:0:0:0:0:0:0:"), "", 401); },
                "refused the login"},
        Failure{"ServerError",
                [](FakeTransport& t) { t.setReply(list("4097:7:0:1:0:0:0:0:0:0:/a.tv"), "", 500); },
                "HTTP status 500"},
        Failure{"NotFound", [](FakeTransport& t) { t.setReply(list("4097:7:0:3:0:0:0:0:0:0:"), "", 404); },
                "HTTP status 404"},
        Failure{"TooLarge",
                [](FakeTransport& t) {
                    t.addReply(list("4097:7:0:4:0:0:0:0:0:0:"), BoxReply::tooLarge(BoxApi::ListLimit));
                },
                "larger than 64 MB"},
        // A page of another web server, or lines of junk, at the address of the first list.
        Failure{"AnotherServersPage",
                [](FakeTransport& t) {
                    t.setReply(list("4097:7:0:6:0:0:0:0:0:0:"),
                               "<html><head><title>It works</title></head>\n"
                               "<body><p>It&nbsp;works; nothing&nbsp;else</p></body></html>\n");
                },
                "not a channel list", ChannelListDownload::Failure::NotAList},
        Failure{"JunkLines",
                [](FakeTransport& t) {
                    QByteArray junk;
                    for (int i = 0; i < 1000; ++i)
                        junk += "4097:7:0:" + QByteArray::number(i) + ";junk;" + QByteArray::number(i) + "\n";
                    t.setReply(list("4097:7:0:4:0:0:0:0:0:0:"), junk);
                },
                "not a channel list", ChannelListDownload::Failure::NotAList}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Download, AnUnreachableReceiverWritesNothing)
{
    transport.pingStatus = PingStatus::TimedOut;
    run(false);
    EXPECT_EQ(unreachable, QStringLiteral("No Connection"));
    EXPECT_EQ(transport.sent.size(), 2); // the two pings
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(Download, AFullDiskKeepsThePreviousListAndSaysSo)
{
    FullDisk disk;
    const QString target = disk.file(QStringLiteral("channels.txt"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("%%%Old\r\n") == 8);
    old.close();
    disk.fill();
    run(false, false, target);
    EXPECT_FALSE(finished);
    EXPECT_EQ(failure, ChannelListDownload::Failure::NotWritten);
    EXPECT_TRUE(problem.contains(QLatin1String("could not be written"))) << problem.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("%%%Old\r\n"));
}

TEST_F(Download, AReceiverThatTricklesItsListIsGivenUpAtTheDeadline)
{
    home.write(QStringLiteral("channels.txt"), "%%%Old\r\n");
    ChannelListDownload download(transport, receiver(), {false, false, path(), 200});
    watch(download);
    download.start();
    transport.answerNext(); // the pings; the first list never comes
    transport.answerNext();
    ASSERT_TRUE(QTest::qWaitFor([this] { return failure.has_value(); }, 5000));
    EXPECT_EQ(failure, ChannelListDownload::Failure::Receiver);
    EXPECT_TRUE(problem.contains(QLatin1String("did not send the whole channel list")))
        << problem.toStdString();
    EXPECT_EQ(transport.waiting(), 0); // given up, not left waiting
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray("%%%Old\r\n"));
}

// The line written for one line of a service list, without its end.
QByteArray channelLine(const QByteArray& receiverLine)
{
    ChannelFileWriter file;
    file.addChannel(receiverLine);
    return file.file().chopped(std::min<qsizetype>(file.file().size(), 2));
}

TEST(ChannelFileWriter, FieldsByTheReceiversFieldCount)
{
    EXPECT_EQ(channelLine("r;Name"), QByteArray("r;Name;unknown;unknown;;;;;;"));
    EXPECT_EQ(channelLine("r;Name;130"), QByteArray("r;Name;unknown;130;;;;;;"));
    EXPECT_EQ(channelLine("r;Name;Pr\xC3\xB6;-300"), QByteArray("r;Name;Pr\xF6;-300;;;;;;"));
    EXPECT_EQ(channelLine("r;Name;P;192;selected"), QByteArray("r;Name;unknown;unknown;;;;;;"));
    EXPECT_EQ(channelLine("no name"), QByteArray());
    // channels.txt would read these as a bouquet and a folder.
    EXPECT_EQ(channelLine("%%%Evil;Name"), QByteArray());
    EXPECT_EQ(channelLine("%%>Evil%%>;Name;P;192"), QByteArray());
}

TEST(ChannelFileWriter, ANameBeyondTheCodePageMakesTheWholeFileUtf8)
{
    ChannelFileWriter file;
    file.addBouquet("Fav \xC2\x86TV\xC2\x87");
    EXPECT_EQ(file.addChannel("1:0:1:1:1:1:1:0:0:0:/hdd/\xC4.ts;Caf\xC3\xA9;P;192"),
              QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(file.file(),
              QByteArray("%%%Fav TV\r\n1:0:1:1:1:1:1:0:0:0:/hdd/\xC4.ts;Caf\xE9;P;192;;;;;;\r\n"));
    file.addBouquet("\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE");
    EXPECT_EQ(
        file.addChannel("1:0:1:2:1:1:1:0:0:0:/hdd/\xC3\x84.ts;\xE6\x97\xA5\xE6\x9C\xAC it\xC2\x92s;130"),
        QStringLiteral("\u65e5\u672c it\u2019s"));
    EXPECT_EQ(file.addChannel("1:0:1:3:1:1:1:0:0:0:;Plain;P;192"), QStringLiteral("Plain"));
    // The references stay as the receiver sent them; every name is UTF-8 now.
    EXPECT_EQ(file.file(), QByteArray("\xEF\xBB\xBF%%%Fav TV\r\n"
                                      "1:0:1:1:1:1:1:0:0:0:/hdd/\xC4.ts;Caf\xC3\xA9;P;192;;;;;;\r\n"
                                      "%%%\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE\r\n"
                                      "1:0:1:2:1:1:1:0:0:0:/hdd/\xC3\x84.ts;\xE6\x97\xA5\xE6\x9C\xAC "
                                      "it\xE2\x80\x99s;unknown;130;;;;;;\r\n"
                                      "1:0:1:3:1:1:1:0:0:0:;Plain;P;192;;;;;;\r\n"));
    EXPECT_EQ(file.channels(), 3);
}

// Lines made as text (an Enigma2 receiver's lists) follow the same rule; their references go in
// the code page's bytes in either encoding, as the file's reader keeps references.
TEST(ChannelFileWriter, TextLinesTurnTheFileUtf8ByTheSameRule)
{
    ChannelFileWriter file;
    file.addLine(QStringLiteral("%%%Caf\u00e9"));
    file.addLine(QStringLiteral("1:0:1:1:1:1:1:0:0:0:/hdd/\u00c4.ts;Caf\u00e9;P;192;;;;;;"));
    EXPECT_EQ(file.file(),
              QByteArray("%%%Caf\xE9\r\n1:0:1:1:1:1:1:0:0:0:/hdd/\xC4.ts;Caf\xE9;P;192;;;;;;\r\n"));
    file.addLine(QStringLiteral("%%>1%%>\u041d\u043e\u0432\u043e\u0441\u0442\u0438"));
    file.addLine(QStringLiteral(
        "1:0:1:2:1:1:1:0:0:0:/hdd/\u00c4.ts;\u041f\u0435\u0440\u0432\u044b\u0439;unknown;130;;;;;;"));
    EXPECT_EQ(file.file(), QByteArray("\xEF\xBB\xBF%%%Caf\xC3\xA9\r\n"
                                      "1:0:1:1:1:1:1:0:0:0:/hdd/\xC4.ts;Caf\xC3\xA9;P;192;;;;;;\r\n"
                                      "%%>1%%>\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8\r\n"
                                      "1:0:1:2:1:1:1:0:0:0:/hdd/\xC4.ts;\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2"
                                      "\xD1\x8B\xD0\xB9;unknown;130;;;;;;\r\n"));
}

} // namespace
