/*
 * Checks the About box text and the receiver query that fills its Box Info line. aboutText lays
 * out fixed lines with labels padded so the colons align. askBoxInfo pings the receiver through
 * BoxApi over a FakeTransport and hands the version page, or "unknown", to a callback.
 */
#include "core/texts/AboutText.h"
#include "core/box/BoxApi.h"
#include "core/box/PingStatus.h"

#include "../../fakes/Fakes.h"
#include "../../support/Samples.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(AboutText, LinesWithTheirColonsInOneColumn)
{
    // The four arguments fill the VLC Version, Box Info, Language and translation Author lines in
    // that order. The program's own version and author are fixed, and a blank line sets off the
    // translation credits.
    EXPECT_EQ(aboutText({QStringLiteral("3.0.18 Vetinari"), QStringLiteral("unknown"), QStringLiteral("N/A"),
                         QStringLiteral("N/A")}),
              QStringLiteral("Orvane\r\n---------\r\nVersion     : 0.1.3\r\nAuthor      : Pelmar\r\n"
                             "VLC Version : 3.0.18 Vetinari\r\nBox Info    : unknown\r\n\r\n"
                             "Language    : N/A\r\nAuthor      : N/A"));
}

class BoxInfo : public ::testing::Test
{
protected:
    FakeTransport transport;
    // The pings below show the address this receiver gives: 127.0.0.9.
    BoxApi api{transport, [] { return fakeReceiver(); }};

    QString ask()
    {
        QString info;
        // The callback fires only once the transport answers, so answerAll must run before info is
        // read.
        askBoxInfo(api, [&info](const QString& text) { info = text; });
        transport.answerAll();
        return info;
    }
};

TEST_F(BoxInfo, IsTheVersionPageAfterTwoPings)
{
    transport.setReply("version", receiverSample("version.sample.txt"));
    EXPECT_EQ(ask(), QStringLiteral("release 1.2.0, 17.12.2005"));
    // Two pings must succeed before the version page is requested.
    EXPECT_EQ(transport.sent, (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9"),
                                           QStringLiteral("GET version")}));
}

TEST_F(BoxInfo, IsUnknownWhenTheReceiverIsAwayOrAnswersWithAnError)
{
    transport.pingStatus = PingStatus::TimedOut;
    EXPECT_EQ(ask(), QStringLiteral("unknown"));
    // A timed-out ping stops the query before any GET is sent.
    EXPECT_FALSE(transport.sent.contains(QStringLiteral("GET version")));

    transport.pingStatus = PingStatus::Success;
    // A body starting with "Error", an HTTP 404 and no answer at all each give "unknown".
    transport.setReply("version", "Error: no version file");
    EXPECT_EQ(ask(), QStringLiteral("unknown"));
    transport.setReply("version", "", 404);
    EXPECT_EQ(ask(), QStringLiteral("unknown"));
    transport.setNoAnswer("version");
    EXPECT_EQ(ask(), QStringLiteral("unknown"));
}

} // namespace
