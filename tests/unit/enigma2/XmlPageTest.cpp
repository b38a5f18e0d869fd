#include "core/enigma2/XmlPage.h"
#include "core/enigma2/ServiceList.h"

#include <gtest/gtest.h>

using namespace Enigma2;

namespace {

QByteArray serviceList(const QByteArray& name)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e2servicelist>\n\t<e2service>\n"
           "\t\t<e2servicereference>1:0:1:1:1:1:C00000:0:0:0:</e2servicereference>\n"
           "\t\t<e2servicename>" +
           name + "</e2servicename>\n\t</e2service>\n</e2servicelist>\n";
}

QString onlyName(const QByteArray& reply)
{
    const auto list = parseServiceList(reply);
    EXPECT_TRUE(list.ok()) << qPrintable(list.error);
    return list.value.size() == 1 ? list.value.front().name
                                  : QStringLiteral("<%1 entries>").arg(list.value.size());
}

} // namespace

TEST(Enigma2Text, NamesInAnyScriptAndTheReceiversQuirks)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9 \xD0\xBA\xD0\xB0\xD0\xBD\xD0\xB0\xD0\xBB",
         QStringLiteral("Первый канал")},
        {"\xCE\x95\xCE\xA1\xCE\xA4", QStringLiteral("ΕΡΤ")},
        {"\xE5\x8F\xB0\xE8\xA7\x86 \xF0\x9F\x93\xBA", QStringLiteral("台视 📺")},
        {"Sport &amp; News", QStringLiteral("Sport & News")},
        // The broadcast's emphasis codes go; its line break becomes a real one.
        {"\xC2\x86"
         "Das Erste\xC2\x87 HD",
         QStringLiteral("Das Erste HD")},
        {"Line\xC2\x8Anext", QStringLiteral("Line\nnext")},
        {"Rock\xC2\x92n Roll", QStringLiteral("Rock\u2019n Roll")},
        // A Python 2 bouquet file in Windows-1252: each stray byte read in that code page.
        {"Beispiel S\xFC"
         "d \x80 \x93x\x94",
         QStringLiteral("Beispiel Süd € “x”")},
        // Half a UTF-8 sequence and an overlong form are stray bytes too.
        {"a\xC3 b\xC0\xAF", QStringLiteral("aÃ bÀ¯")},
        // Control characters XML does not allow would make the whole page unreadable.
        {"Ti\x01tle\x1A", QStringLiteral("Title")},
        {" \n\t Spaced \t", QStringLiteral("Spaced")},
    };
    for (const auto& [sent, shown] : cases)
        EXPECT_EQ(onlyName(serviceList(sent)), shown) << sent.toHex(' ').constData();
}

TEST(Enigma2Text, HtmlUnescapeUndoesOneRoundOnly)
{
    EXPECT_EQ(
        htmlUnescape(QStringLiteral("FROM BOUQUET &quot;a&quot; &amp;amp; &#x27;b&#39; &lt;c&gt; &#252;")),
        QStringLiteral("FROM BOUQUET \"a\" &amp; 'b' <c> ü"));
    EXPECT_EQ(htmlUnescape(QStringLiteral("AT&T; & &unknown; &#0; &#xD800; &#99999999999;")),
              QStringLiteral("AT&T; & &unknown; &#0; &#xD800; &#99999999999;"));
}

TEST(Enigma2Xml, MalformedRepliesGiveAnErrorAndNoHalfList)
{
    const QByteArray whole = serviceList("Name");
    const QByteArray cases[] = {
        "",
        "   \n",
        whole.left(whole.size() / 2), // cut off by a dropped connection
        "<html><head><title>OpenWebif</title></head><body><h1>Error 404: Not found</h1><br>"
        "The requested page doesn't exist.</body></html>",
        "<e2eventlist></e2eventlist>",                // another page
        "<e2servicelist><e2service></e2servicelist>", // mismatched
        "<e2servicelist>&undefined;</e2servicelist>",
        "<e2servicelist/><e2servicelist/>",
        "E: no ref given", // an Enigma1 answer
        "{\"result\": true}",
    };
    for (const QByteArray& reply : cases) {
        const auto list = parseServiceList(reply);
        EXPECT_FALSE(list.ok()) << reply.constData();
        EXPECT_TRUE(list.value.empty());
        EXPECT_TRUE(list.error.startsWith(QLatin1String("The receiver's reply could not be read: ")))
            << qPrintable(list.error);
    }
}

TEST(Enigma2Xml, NestingIsBounded)
{
    const QByteArray deep = "<e2servicelist>" + QByteArray("<a>").repeated(100000) + "x" +
                            QByteArray("</a>").repeated(100000) + "</e2servicelist>";
    const auto list = parseServiceList(deep);
    EXPECT_FALSE(list.ok());
    EXPECT_TRUE(list.error.contains(QLatin1String("nested too deeply"))) << qPrintable(list.error);
}

TEST(Enigma2Xml, EntriesWithoutAReferenceAreLeftOutAndUnknownElementsIgnored)
{
    const auto list =
        parseServiceList("<e2servicelist><e2service><e2servicereference>garbage</e2servicereference>"
                         "<e2servicename>Bad</e2servicename></e2service>"
                         "<e2extra><e2service/></e2extra>"
                         "<e2service><e2servicereference>1:64:1:0:0:0:0:0:0:0::Marker text"
                         "</e2servicereference><e2servicename></e2servicename></e2service>"
                         "</e2servicelist>");
    ASSERT_TRUE(list.ok()) << qPrintable(list.error);
    ASSERT_EQ(list.value.size(), 1u);
    EXPECT_EQ(list.value[0].name, QStringLiteral("Marker text")); // the name from the reference
}
