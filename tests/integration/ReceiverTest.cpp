// The platform's HTTP worker and ICMP against a simulated receiver.
#include "core/box/BoxApi.h"
#include "core/box/PingStatus.h"
#include "platform/BoxWorker.h"
#include "platform/IcmpPinger.h"

#include "../support/BoxSim.h"
#include "../support/LoopbackAddresses.h"
#include "../support/Requirements.h"
#include "../support/Samples.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest/QTest>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The reference is the same one that the zap request in the window tests carries.
const ChannelKey kDemoTv1{2, NodeType::Channel, QStringLiteral("1:0:1:83:437:1:c00000:0:0:0:")};

// Each test runs in a process of its own, perhaps beside the others: each gets its own receiver.
class Receiver : public ::testing::Test
{
protected:
    // Starts a simulator with the test disk and the extra arguments, and points address_ at it on
    // port 80 as root. nodiscard makes every caller check whether the simulator came up.
    [[nodiscard]] bool start(const char* address, const QStringList& extra = {})
    {
        box = std::make_unique<BoxSim>(QLatin1String(address), BoxSim::scenario("demo"),
                                       QStringList{QStringLiteral("--disk"), QStringLiteral(TEST_DISK),
                                                   QStringLiteral("--ftp-port"), QStringLiteral("0")} +
                                           extra);
        address_ = {QLatin1String(address),
                    QStringLiteral("root"),
                    QStringLiteral("dreambox"),
                    QStringLiteral("80"),
                    {},
                    {}};
        return box->ready();
    }
    // One request through the worker, waited for.
    BoxReply fetch(const std::function<void(BoxApi&, BoxApi::Done)>& ask)
    {
        // A new BoxApi is made for each call and reads address_ through the lambda, so a change to
        // address_ before the next fetch is used.
        BoxApi api(worker, [this] { return address_; });
        std::optional<BoxReply> reply;
        ask(api, [&reply](const BoxReply& r) { reply = r; });
        // On timeout, the failed expectation is recorded and a default BoxReply is returned, so
        // the test goes on to its other checks.
        EXPECT_TRUE(QTest::qWaitFor([&reply] { return reply.has_value(); }, 30000));
        return reply.value_or(BoxReply{});
    }
    // Members are destroyed in reverse order, so the worker ends before the simulator is stopped.
    std::unique_ptr<BoxSim> box;
    ReceiverAddress address_;
    BoxWorker worker;
};

TEST_F(Receiver, SendsTheCredentialsOfTheAddressAndARefusalIsNoReply)
{
    ASSERT_RECEIVER(start(loopback("Receiver.Credentials")));
    const BoxReply version = fetch([](BoxApi& api, BoxApi::Done done) { api.version(done); });
    EXPECT_TRUE(version.ok());
    EXPECT_EQ(version.body, QByteArray("release 1.2.0, 17.12.2005"));
    address_.password = QStringLiteral("wrong");
    const BoxReply refused = fetch([](BoxApi& api, BoxApi::Done done) { api.version(done); });
    // A refusal carries only its status and refusedLogin(); its body is left empty.
    EXPECT_EQ(refused.status, 401);
    EXPECT_TRUE(refused.refusedLogin());
    EXPECT_TRUE(refused.body.isEmpty());
}

TEST_F(Receiver, AnyCharacterMayBeInThePassword)
{
    ASSERT_RECEIVER(start(loopback("Receiver.AnyPassword"),
                          {QStringLiteral("--password"), QStringLiteral("p#s/s?w%41@x")}));
    address_.password = QStringLiteral("p#s/s?w%41@x");
    EXPECT_TRUE(fetch([](BoxApi& api, BoxApi::Done done) { api.version(done); }).ok());
    std::optional<QString> status;
    BoxApi api(worker, [this] { return address_; });
    // The callback turns the outcome into one string: "Connected" when reachable, otherwise the
    // problem text.
    api.pingTwice([&status](const Reachability& network) {
        status = network.reachable ? QStringLiteral("Connected") : network.problem;
    });
    ASSERT_TRUE(QTest::qWaitFor([&status] { return status.has_value(); }, 5000));
    EXPECT_EQ(*status, QStringLiteral("Connected")); // the "@" in it does not move the host
}

TEST_F(Receiver, ListsServicesInTheReceiversFormat)
{
    ASSERT_RECEIVER(start(loopback("Receiver.ServiceLists")));
    const BoxReply bouquets =
        fetch([](BoxApi& api, BoxApi::Done done) { api.services("4097:7:0:6:0:0:0:0:0:0:", done); });
    EXPECT_TRUE(
        bouquets.body.startsWith("4097:7:0:33fc5:0:0:0:0:0:0:/var/tuxbox/config/enigma/userbouquet.33fc5.tv;"
                                 "Favourites (TV)\n"));
    // Lines end in "\n" alone.
    EXPECT_FALSE(bouquets.body.contains('\r'));
    // An unknown reference still yields a body, the receiver's error line, which is compared as
    // text.
    EXPECT_EQ(fetch([](BoxApi& api, BoxApi::Done done) { api.services("1:2:3:", done); }).body,
              QByteArray("E: error during list services"));
    const BoxReply zap = fetch([](BoxApi& api, BoxApi::Done done) { api.zapTo(kDemoTv1, done); });
    // A 204 with no content counts as ok.
    EXPECT_EQ(zap.status, 204);
    EXPECT_TRUE(zap.ok());
    EXPECT_EQ(
        fetch([](BoxApi& api, BoxApi::Done done) { api.services("1:0:0:0:0:0:0:0:0:0:nul", done); }).body,
        QByteArray("ab\n")); // without NUL characters
}

TEST_F(Receiver, ListsFoldersAsTheReceiverDoesWithItsQuirk)
{
    ASSERT_RECEIVER(start(loopback("Receiver.Folders")));
    const BoxReply movies =
        fetch([](BoxApi& api, BoxApi::Done done) { api.listDirectory("/hdd/movie", done); });
    EXPECT_TRUE(movies.body.contains("<directory path=\"/hdd/movie\""));
    EXPECT_TRUE(movies.body.contains("\t<object type=\"directory\" name=\"old films\"/>\n"));
    // A path written with escapes opens the folder but lists nothing.
    const BoxReply escaped =
        fetch([](BoxApi& api, BoxApi::Done done) { api.listDirectory("/hdd/movie/old films", done); });
    EXPECT_TRUE(escaped.body.contains("dircount=\"0\" filecount=\"0\""));
    EXPECT_FALSE(escaped.body.contains("Classic.ts"));
}

// --fail makes the simulator answer getEIT with 500. A user command for a page that does not exist
// gives 404. Neither counts as a reply.
TEST_F(Receiver, ErrorStatusesAreNoReplies)
{
    ASSERT_RECEIVER(start(loopback("Receiver.ErrorStatuses"),
                          {QStringLiteral("--fail"), QStringLiteral("/cgi-bin/getEIT=500")}));
    const BoxReply failed = fetch([](BoxApi& api, BoxApi::Done done) { api.guide({}, done); });
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(fetch([](BoxApi& api, BoxApi::Done done) {
                  api.userCommand(QStringLiteral("cgi-bin/ResetCam"), done);
              }).status,
              404);
}

// The guide is made 6 << 20 = 6291456 bytes, above the 4 MB ceiling. The reply must fail with a
// message naming that ceiling.
TEST_F(Receiver, AReplyAboveItsCeilingFailsWithoutFillingTheMemory)
{
    ASSERT_RECEIVER(start(loopback("Receiver.ReplyCeiling"),
                          {QStringLiteral("--guide-bytes"), QString::number(6 << 20)}));
    fetch([](BoxApi& api, BoxApi::Done done) { api.zapTo(kDemoTv1, done); });
    const BoxReply guide = fetch([](BoxApi& api, BoxApi::Done done) { api.guide({}, done); });
    EXPECT_FALSE(guide.ok());
    EXPECT_TRUE(guide.problem.contains(QLatin1String("larger than 4 MB")));
}

// Cancels a request that the simulator never answers and checks that the worker is free at once.
// Three requests queued together must then be answered in the order they were made.
TEST_F(Receiver, ACancelledRequestIsAbandonedAtOnceAndRequestsGoOutInOrder)
{
    ASSERT_TRUE(start(loopback("Receiver.Cancel"),
                      {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/getPMT"), QStringLiteral("--log"),
                       QStringLiteral("/tmp/orvane-receiver-27.log")}));
    QFile::remove(QStringLiteral("/tmp/orvane-receiver-27.log"));
    BoxApi hanging(worker, [this] { return address_; });
    bool answered = false;
    // getPMT is the path the simulator hangs on, so this request never gets an answer.
    hanging.programmeMap([&answered](const BoxReply&) { answered = true; });
    QTest::qWait(300); // it is under way now, and the receiver keeps silent
    QElapsedTimer clock;
    clock.start();
    hanging.cancel();
    const BoxReply next = fetch([](BoxApi& api, BoxApi::Done done) { api.version(done); });
    EXPECT_TRUE(next.ok());
    // Less than 1000 ms from the cancel to the next reply shows that the hanging request no longer
    // holds the worker.
    EXPECT_LT(clock.elapsed(), 1000);
    // Cancelling also drops the callback, so it must never run.
    EXPECT_FALSE(answered);
    // Queued together, they go out one after the other, in order.
    std::vector<QByteArray> order;
    BoxApi api(worker, [this] { return address_; });
    // All three are queued without waiting, and their callbacks must run in that same order.
    api.zapTo(kDemoTv1, [&order](const BoxReply&) { order.push_back("zap"); });
    api.guide({}, [&order](const BoxReply&) { order.push_back("guide"); });
    api.version([&order](const BoxReply&) { order.push_back("version"); });
    ASSERT_TRUE(QTest::qWaitFor([&order] { return order.size() == 3; }, 10000));
    EXPECT_EQ(order, (std::vector<QByteArray>{"zap", "guide", "version"}));
}

// Destroying a worker while its request hangs must take less than a second. The clock starts just
// before the scope closes, so it measures only the destruction.
TEST(Worker, ClosingWhileARequestHangsReturnsAtOnce)
{
    BoxSim silent(QLatin1String(loopback("Worker.Closing")), BoxSim::scenario("demo"),
                  {QStringLiteral("--stop-after"), QStringLiteral("0"), QStringLiteral("--stop-mode"),
                   QStringLiteral("hang"), QStringLiteral("--ftp-port"), QStringLiteral("0")});
    ASSERT_RECEIVER(silent.ready());
    QElapsedTimer clock;
    {
        BoxWorker worker;
        QObject context;
        worker.get(silent.login() + "version", BoxApi::PageLimit, &context, [](const BoxReply&) {});
        QTest::qWait(300);
        clock.start();
    }
    EXPECT_LT(clock.elapsed(), 1000);
}

// A worker made with the limits 500 and 1000 must give a failed reply from a silent simulator
// within three seconds.
TEST(Worker, NoReplyComesBackInBoundedTime)
{
    BoxSim silent(QLatin1String(loopback("Worker.BoundedTime")), BoxSim::scenario("demo"),
                  {QStringLiteral("--stop-after"), QStringLiteral("0"), QStringLiteral("--stop-mode"),
                   QStringLiteral("hang"), QStringLiteral("--ftp-port"), QStringLiteral("0")});
    ASSERT_RECEIVER(silent.ready());
    BoxWorker impatient(500, 1000);
    QObject context;
    std::optional<BoxReply> reply;
    QElapsedTimer clock;
    clock.start();
    impatient.get(silent.login() + "version", BoxApi::PageLimit, &context,
                  [&reply](const BoxReply& r) { reply = r; });
    ASSERT_TRUE(QTest::qWaitFor([&reply] { return reply.has_value(); }, 5000));
    EXPECT_FALSE(reply->ok());
    EXPECT_LT(clock.elapsed(), 3000);
}

// What the TV stream port sends for a request line, up to the given number of bytes.
QByteArray tvStream(const char* address, const QByteArray& request, int bytes, quint16 port = 31339)
{
    // A plain socket with a two-second receive timeout, so recv gives up instead of blocking when
    // the stream goes quiet.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_aton(address, &to.sin_addr);
    QByteArray received;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
        send(fd, request.constData(), size_t(request.size()), 0) == request.size()) {
        char buffer[4096];
        ssize_t n;
        // Reads until at least the given number of bytes has arrived, so the result can overshoot.
        // For example, asking for 1000 and receiving one full buffer returns 4096 bytes.
        while (received.size() < bytes && (n = recv(fd, buffer, sizeof buffer, 0)) > 0)
            received.append(buffer, n);
    }
    close(fd);
    return received;
}

// Steps through 188-byte transport stream packets from offset 0 and takes each 13-bit PID from the
// low 5 bits of byte 1 and all of byte 2. A trailing partial packet is ignored.
QSet<int> pidsOf(const QByteArray& packets)
{
    QSet<int> pids;
    for (qsizetype i = 0; i + 188 <= packets.size(); i += 188)
        pids << ((packets[i + 1] & 0x1F) << 8 | static_cast<unsigned char>(packets[i + 2]));
    return pids;
}

TEST(Simulator, TheTvPortSendsOnlyThePidsAskedFor)
{
    BoxSim box(QLatin1String(loopback("Simulator.TvPort")), BoxSim::scenario("demo"),
               {QStringLiteral("--streams"), QStringLiteral(TEST_STREAMS), QStringLiteral("--ftp-port"),
                QStringLiteral("0")});
    ASSERT_RECEIVER(box.ready());
    const QByteArray preamble = receiverSample("stream-31339.sample.http");
    // The request names the PIDs it wants: 0, the map 0x64, the video 0xa1 and the English sound
    // 0x67. The German sound 0x66 must therefore be left out.
    const QByteArray stream =
        tvStream(loopback("Simulator.TvPort"), "GET /0,0064,00a1,0067 HTTP/1.1\r\nHost: x\r\n\r\n", 60000);
    // The HTTP preamble must match the recorded sample byte for byte; it is cut off before the
    // packets are parsed.
    ASSERT_TRUE(stream.startsWith(preamble));
    const QSet<int> pids = pidsOf(stream.mid(preamble.size()));
    EXPECT_TRUE(pids.contains(0xa1));
    EXPECT_TRUE(pids.contains(0x67));
    EXPECT_FALSE(pids.contains(0x66));
    const QByteArray wrong = tvStream(loopback("Simulator.TvPort"), "GET /0,0099 HTTP/1.1\r\n\r\n", 1000);
    // For an unknown PID only packets with PID 0 may come, if any, so removing 0 must leave
    // nothing.
    EXPECT_TRUE(pidsOf(wrong.mid(preamble.size())).subtract({0}).isEmpty());
    // Only the preamble is compared for port 31343.
    EXPECT_TRUE(tvStream(loopback("Simulator.TvPort"), "GET /0066 HTTP/1.1\r\n\r\n", 1000, 31343)
                    .startsWith(receiverSample("stream-31343.sample.http")));
}

// Compares the simulator's pages byte for byte with replies recorded from the receiver, including
// its error list and admin pages.
TEST_F(Receiver, TheSimulatorsPagesAreTheReceiversOwn)
{
    ASSERT_RECEIVER(start(loopback("Receiver.SimulatorPages")));
    EXPECT_EQ(fetch([](BoxApi& api, BoxApi::Done done) { api.version(done); }).body,
              receiverSample("version.sample.txt"));
    EXPECT_EQ(fetch([](BoxApi& api, BoxApi::Done done) { api.services("", done); }).body,
              receiverSample("getServices-noref.sample.txt"));
    EXPECT_EQ(
        fetch([](BoxApi& api, BoxApi::Done done) { api.services("1:7:1:0:0:0:0:0:0:0:/none", done); }).body,
        receiverSample("getServices-error.sample.txt"));
    for (const char* command : {"restart", "shutdown"}) {
        const BoxReply reply = fetch([command](BoxApi& api, BoxApi::Done done) {
            api.userCommand(QStringLiteral("cgi-bin/admin?command=") + QLatin1String(command), done);
        });
        EXPECT_EQ(reply.body, receiverSample(("admin-" + QByteArray(command) + ".sample.html").constData()));
    }
}

// Serves one recorded reply, byte for byte, to every request.
class RecordedReply : public QTcpServer
{
public:
    // Listens on the loopback address with no port given, so the system picks a free one that
    // serverPort reports. Each client's request is collected until the blank line that ends its
    // headers; then the recorded bytes are sent and the connection is closed.
    explicit RecordedReply(const QByteArray& reply) : m_reply(reply)
    {
        listen(QHostAddress(QLatin1String(loopback("Receiver.RecordedReplies"))));
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, client, [this, client] {
                m_request += client->readAll();
                if (m_request.contains("\r\n\r\n")) {
                    client->write(m_reply);
                    client->disconnectFromHost();
                }
            });
            // Each client socket deletes itself once disconnected.
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        });
    }

private:
    QByteArray m_reply;
    QByteArray m_request;
};

TEST_F(Receiver, TheReceiversRecordedRepliesReadAsItMeansThem)
{
    // Each call builds its own server inside the lambda, so the server lives through the fetch and
    // is gone afterwards. address_ points at that server's port.
    const auto replyTo = [this](const char* sample) {
        RecordedReply server(receiverSample(sample));
        address_ = {QLatin1String(loopback("Receiver.RecordedReplies")),
                    QStringLiteral("root"),
                    QStringLiteral("dreambox"),
                    QString::number(server.serverPort()),
                    {},
                    {}};
        return fetch([](BoxApi& api, BoxApi::Done done) { api.services("1:7:1:0:0:0:0:0:0:0:", done); });
    };
    // A complete recorded reply, headers included, must give just the two service lines as its
    // body.
    const BoxReply list = replyTo("getServices-full-response.sample.http");
    EXPECT_TRUE(list.ok());
    EXPECT_EQ(list.body, "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192\n"
                         "1:0:1:84:437:1:c00000:0:0:0:;Demo TV 2 HD-Test;DemoNet;192\n");
    const BoxReply zapped = replyTo("zapTo.sample.http"); // 204 No Content
    EXPECT_TRUE(zapped.ok());
    EXPECT_TRUE(zapped.body.isEmpty());
    const BoxReply refused = replyTo("http-401.sample.http");
    EXPECT_TRUE(refused.refusedLogin());
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.body.isEmpty()); // an error page is never parsed
    const BoxReply missing = replyTo("http-404.sample.http");
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.ok());
}

TEST(Ping, ALoopbackReceiverAnswersAndAHostNameIsNoAddress)
{
    // Raw ICMP sockets need root here, so the test is skipped for other users.
    if (geteuid() != 0)
        GTEST_SKIP() << "ICMP needs root here (raw sockets); the test command runs as root";
    IcmpPinger pinger;
    EXPECT_EQ(pinger.ping(QLatin1String(loopback("Ping")), "message"), PingStatus::Success);
    // The pinger takes only a numeric address, so a host name is rejected as a bad address rather
    // than resolved.
    EXPECT_EQ(pinger.ping(QStringLiteral("dreambox.local"), "message"), PingStatus::BadAddress);
}

} // namespace
