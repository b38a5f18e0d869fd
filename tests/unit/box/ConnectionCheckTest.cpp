#include "core/box/ConnectionCheck.h"
#include "core/box/PingStatus.h"

#include "../../fakes/Fakes.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using Outcome = ProbeResult::Outcome;

class Check : public ::testing::Test
{
protected:
    FakeTransport transport;
    ConnectionCheck check{transport, transport};
    QList<ConnectionCheck::Result> results;
    std::optional<bool> allPassed;

    void SetUp() override
    {
        QObject::connect(&check, &ConnectionCheck::lineFinished,
                         [this](int index, const ConnectionCheck::Result& result) {
                             EXPECT_EQ(index, results.size());
                             results << result;
                         });
        QObject::connect(&check, &ConnectionCheck::finished, [this](bool passed) { allPassed = passed; });
        transport.setReply("version", "release 1.2.0");
    }
    void run()
    {
        check.start(fakeReceiver());
        transport.answerAll();
    }
    QString passes() const
    {
        QStringList marks;
        for (const auto& result : results)
            marks << (result.passed ? QStringLiteral("pass") : QStringLiteral("fail"));
        return marks.join(u'|');
    }
};

TEST_F(Check, EveryLineInItsOrderAndTheLoginGoesOutOnlyOnItsOwnLine)
{
    check.start(fakeReceiver());
    transport.answerNext(); // the ping; the web interface's request is out now
    EXPECT_FALSE(transport.lastUrl.contains("dreambox"));
    EXPECT_EQ(transport.lastUrl, "http://:@127.0.0.9:80/version");
    transport.answerAll();
    EXPECT_EQ(transport.sent.join(u'|'),
              QStringLiteral(
                  "ping 127.0.0.9|GET version|GET version|connect 127.0.0.9:31339|ftp root@127.0.0.9:21"));
    EXPECT_EQ(passes(), QStringLiteral("pass|pass|pass|pass|pass"));
    EXPECT_EQ(results[0].text, QStringLiteral("127.0.0.9 answers"));
    EXPECT_EQ(results[2].text, QStringLiteral("the receiver accepted the user name and password"));
    EXPECT_EQ(results[3].text, QStringLiteral("port 31339 accepts a connection"));
    EXPECT_TRUE(results[4].hint.isEmpty());
    EXPECT_EQ(allPassed, true);
    EXPECT_FALSE(check.running());
}

TEST_F(Check, ARefusedLoginFailsItsLinesWithTheirHintsAndTheOthersStillRun)
{
    transport.setReply("version", "<html>Error 401</html>", 401);
    transport.probeResults[QStringLiteral("ftp root@127.0.0.9:21")] = {Outcome::LoginRefused, {}};
    run();
    EXPECT_EQ(passes(), QStringLiteral("pass|pass|fail|pass|fail"));
    EXPECT_EQ(results[2].text, QStringLiteral("the receiver refused the user name or password"));
    EXPECT_TRUE(results[2].hint.contains(QLatin1String("user name and password")));
    EXPECT_EQ(results[4].text, QStringLiteral("the FTP server refused the user name or password"));
    EXPECT_EQ(allPassed, false);
}

TEST_F(Check, AReceiverThatIsOffFailsEveryLineWithWhatToDo)
{
    transport.pingStatus = PingStatus::TimedOut;
    transport.setNoAnswer("version");
    transport.probeResults[QStringLiteral("connect 127.0.0.9:31339")] = {Outcome::NoAnswer, {}};
    transport.probeResults[QStringLiteral("ftp root@127.0.0.9:21")] = {Outcome::Refused, {}};
    run();
    ASSERT_EQ(passes(), QStringLiteral("fail|fail|fail|fail|fail"));
    const char* texts[] = {"no answer (No Connection)", "no answer on port 80", "no answer",
                           "no answer on port 31339", "no FTP server answers on port 21"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(results[i].text, QLatin1String(texts[i]));
        EXPECT_FALSE(results[i].hint.isEmpty()) << i;
    }
}

TEST_F(Check, OtherAnswersSayWhatCameBack)
{
    transport.pingStatus = PingStatus::BadAddress;
    transport.setReply("version", "", 404);
    transport.probeResults[QStringLiteral("connect 127.0.0.9:31339")] = {Outcome::Refused, {}};
    transport.probeResults[QStringLiteral("ftp root@127.0.0.9:21")] = {Outcome::Failed,
                                                                       QStringLiteral("weird server reply")};
    run();
    EXPECT_EQ(results[0].text, QStringLiteral("\"127.0.0.9\" is not an IPv4 address"));
    EXPECT_TRUE(results[1].passed); // an error page still comes from a web interface
    EXPECT_EQ(results[2].text, QStringLiteral("the web interface answered with error 404"));
    EXPECT_EQ(results[3].text, QStringLiteral("port 31339 refused the connection"));
    EXPECT_EQ(results[4].text, QStringLiteral("the FTP login failed (weird server reply)"));
}

TEST_F(Check, ATvPortThatIsNoNumberFailsWithoutAConnection)
{
    ReceiverAddress address = fakeReceiver();
    address.tvPort = QStringLiteral("31339x");
    check.start(address);
    transport.answerAll();
    EXPECT_EQ(results[3].text, QStringLiteral("\"31339x\" is not a port number"));
    EXPECT_FALSE(transport.sent.join(u' ').contains(QLatin1String("connect")));
    EXPECT_TRUE(results[4].passed);
}

TEST_F(Check, ALineWithoutAnAnswerInTimeFailsAndTheNextRuns)
{
    check.setLineLimit(20);
    check.start(fakeReceiver());
    // The ping is never answered.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !results.isEmpty(); }, 2000));
    EXPECT_EQ(results[0].text, QStringLiteral("no answer within 0.02 seconds"));
    EXPECT_EQ(transport.waiting(), 1); // the ping was dropped, the web interface's request is out
    transport.answerAll();
    EXPECT_EQ(results.size(), 5);
}

TEST_F(Check, ACancelledCheckReportsNothingMoreAndLeavesNothingOut)
{
    check.start(fakeReceiver());
    transport.answerNext();
    transport.answerNext();
    check.cancel();
    EXPECT_EQ(transport.waiting(), 0);
    transport.answerAll();
    QTest::qWait(10);
    EXPECT_EQ(results.size(), 2);
    EXPECT_FALSE(allPassed.has_value());
    EXPECT_FALSE(check.running());
}

} // namespace
