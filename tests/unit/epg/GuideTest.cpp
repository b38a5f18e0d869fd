#include "core/epg/Guide.h"

#include "../../support/Samples.h"
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray record(const char* start, const char* duration, const QByteArray& descriptors)
{
    return QByteArray("EITEvent\nevent_id=2f1c\nstart_time=") + start + "\nduration=" + duration +
           "\nrunning_status=4\nfree_CA_mode=0\ndescriptors\n" + descriptors;
}

QByteArray shortEvent(const char* name, const char* text)
{
    return QByteArray("<ShortEventDescriptor><event_name>") + name + "</event_name><text>" + text +
           "</text></ShortEventDescriptor>\n";
}

const QByteArray kHead = "result=+okEIT(0083)\noriginal_network_id=0001\ntransport_stream_id=0437\nevents\n";

TEST(Guide, ReadsTheReceiversSample)
{
    const EpgReply reply = parseEit(receiverSample("getEIT.sample.txt"));
    ASSERT_TRUE(reply.complete);
    ASSERT_EQ(reply.events.size(), 2u);
    const EpgEvent& now = reply.events[0];
    EXPECT_EQ(now.startTime, 0x43a46030u);
    EXPECT_EQ(now.duration, 0x384u);
    EXPECT_EQ(now.nameShown(), QStringLiteral("Evening News"));
    // Both extended descriptors, in order; the broadcast line break is dropped.
    EXPECT_EQ(now.descriptionShown(),
              QStringLiteral("Reports from Z\u00fcrich and Berlin.Weather: cloudy, later rain."));
    EXPECT_EQ(reply.events[1].descriptionShown(), QStringLiteral("Nature documentary, part 2"));

    // No guide yet: asked again later, and no events.
    const QByteArray error = receiverSample("getEIT-error.sample.txt");
    EXPECT_TRUE(isGuideError(error));
    EXPECT_TRUE(parseEit(error).events.empty());
    EXPECT_FALSE(isGuideError(receiverSample("getEIT.sample.txt")));
}

TEST(Guide, NamesDescriptionsAndDurations)
{
    const QByteArray text =
        kHead + record("43C2A6F0", "1C20", shortEvent("News", "Short")) +
        record("43C2A6F0", "77",
               shortEvent("Film", "Plot") +
                   "<ExtendedEventDescriptor><language_code>eng</language_code><descriptor>0</descriptor>"
                   "<last_descriptor_number>0</last_descriptor_number>\n<event_name>Long Film</event_name>"
                   "<text></text></ExtendedEventDescriptor>\n") +
        record("zz", "", "");
    const EpgReply reply = parseEit(text);
    ASSERT_EQ(reply.events.size(), 3u);
    EXPECT_EQ(reply.events[0].duration / 60, 120u);
    EXPECT_EQ(reply.events[1].duration / 60, 1u);
    EXPECT_EQ(reply.events[1].nameShown(), QStringLiteral("Long Film"));
    EXPECT_EQ(reply.events[1].descriptionShown(), QStringLiteral("Plot"));
    EXPECT_EQ(reply.events[2].startTime, 0u);
    EXPECT_EQ(reply.events[2].nameShown(), QString());
}

TEST(Guide, LocalTimeAndTheBlock)
{
    const QDateTime local = localStartTime(0x43C2A6F0, 3600);
    EXPECT_EQ(local.date(), QDate(2006, 1, 9));
    EXPECT_EQ(local.time(), QTime(19, 9, 52));
    EpgEvent event;
    event.duration = 0x1C20;
    const QString block = guideBlock(event, local);
    EXPECT_TRUE(
        block.contains(QLatin1String("19:09:52 120min(s)\r\n - \r\n_______________________________\r\n\r\n")))
        << block.toStdString();
}

TEST(Guide, BrokenRepliesEndTheReading)
{
    EXPECT_TRUE(parseEit("result=ERROR\n").events.empty());
    EXPECT_TRUE(isGuideError("result=ERROR\n"));
    EXPECT_FALSE(isGuideError(kHead));
    const EpgReply lone = parseEit("event_id=");
    EXPECT_TRUE(lone.events.empty());
    EXPECT_FALSE(lone.complete);
    const EpgReply backwards = parseEit(kHead + record("1", "2", shortEvent("A", "B")) +
                                        record("1", "2", "</ShortEventDescriptor><ShortEventDescriptor>\n"));
    EXPECT_EQ(backwards.events.size(), 1u);
    EXPECT_FALSE(backwards.complete);
    EXPECT_TRUE(parseEit(QByteArray()).events.empty());
}

TEST(Guide, AHugeReplyGivesABoundedGuide)
{
    QByteArray reply = kHead;
    for (int i = 0; i < 20000; ++i)
        reply += record("43C2A6F0", "0E10", shortEvent("Filler", "x"));
    const EpgReply guide = parseEit(reply);
    EXPECT_EQ(guide.events.size(), size_t(MaxGuideEvents));
    EXPECT_TRUE(guide.complete);
}

} // namespace
