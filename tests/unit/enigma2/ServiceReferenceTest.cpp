#include "core/enigma2/ServiceReference.h"

#include <gtest/gtest.h>

using Enigma2::ServiceReference;

namespace {

// What the pickers say of a reference, as one line to compare.
QString kindOf(const ServiceReference& r)
{
    QStringList kinds;
    const std::pair<bool, const char*> picks[] = {
        {r.isDirectory(), "directory"}, {r.isBouquet(), "bouquet"},
        {r.isMarker(), "marker"},       {r.isAlternatives(), "alternatives"},
        {r.isHidden(), "hidden"},       {r.isIptv(), "iptv"},
        {r.isFile(), "file"},           {r.isRadio(), "radio"},
        {r.isDvbService(), "dvb"},
    };
    for (const auto& [picked, name] : picks)
        if (picked)
            kinds << QLatin1String(name);
    return kinds.join(u' ');
}

} // namespace

TEST(ServiceReference, ReadsEveryKindTheReceiverSends)
{
    struct Case
    {
        const char* text;
        const char* kinds;
        int sid;
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"1:0:19:283D:3FB:1:C00000:0:0:0:", "dvb", 10301, "", ""},
        {"1:0:2:6EF3:445:1:C00000:0:0:0:", "radio dvb", 0x6EF3, "", ""},
        {"1:0:A:1:2:3:C00000:0:0:0:", "radio dvb", 1, "", ""},
        {R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet)",
         "directory bouquet", 0, R"(FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet)", ""},
        {R"(1:7:2:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.radio" ORDER BY bouquet)",
         "directory bouquet radio", 0, R"(FROM BOUQUET "userbouquet.favourites.radio" ORDER BY bouquet)", ""},
        {"1:64:1:0:0:0:0:0:0:0::--- \u00d6ffentlich-Rechtliche ---", "marker", 0, "",
         "--- \u00d6ffentlich-Rechtliche ---"},
        {"1:320:0:0:0:0:0:0:0:0::Numbered", "marker", 0, "", "Numbered"},
        {"1:832:0:0:0:0:0:0:0:0::Hidden", "marker hidden", 0, "", "Hidden"},
        {R"(1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.__arte___.tv" ORDER BY bouquet)", "alternatives",
         0, R"(FROM BOUQUET "alternatives.__arte___.tv" ORDER BY bouquet)", ""},
        {"4097:0:1:0:0:0:0:0:0:0:http%3a//192.168.1.10%3a8080/live.ts:IPTV Test", "iptv", 0,
         "http://192.168.1.10:8080/live.ts", "IPTV Test"},
        {"1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/file.ts", "file", 0, "/media/hdd/movie/file.ts", ""},
        {"1:0:19:283D:3FB:1:C00000:0:0:0:http%3a//box%3a8001/"
         "1%3a0%3a19%3a283D%3a3FB%3a1%3aC00000%3a0%3a0%3a0%3a:Relay",
         "iptv", 10301, "http://box:8001/1:0:19:283D:3FB:1:C00000:0:0:0:", "Relay"},
        {"1:512:1:10:1:1:C00000:0:0:0:", "hidden dvb", 16, "", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::optional<ServiceReference> reference = ServiceReference::parse(text);
        ASSERT_TRUE(reference) << c.text;
        EXPECT_EQ(reference->text(), text); // byte for byte
        EXPECT_EQ(kindOf(*reference), QLatin1String(c.kinds)) << c.text;
        EXPECT_EQ(reference->programNumber(), c.sid) << c.text;
        EXPECT_EQ(reference->path(), QString::fromUtf8(c.path)) << c.text;
        EXPECT_EQ(reference->name(), QString::fromUtf8(c.name)) << c.text;
    }
}

TEST(ServiceReference, DataFieldsAndOrbitalPosition)
{
    const auto astra = *ServiceReference::parse(QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:"));
    EXPECT_EQ(astra.type(), 1);
    EXPECT_EQ(astra.flags(), 0u);
    EXPECT_EQ(astra.serviceType(), 0x19u);
    EXPECT_EQ(astra.sid(), 0x283Du);
    EXPECT_EQ(astra.tsid(), 0x3FBu);
    EXPECT_EQ(astra.onid(), 1u);
    EXPECT_EQ(astra.nameSpace(), 0xC00000u);
    EXPECT_EQ(astra.orbitalPosition(), 192);
    // Enigma1 spells the same fields in lower case.
    EXPECT_EQ(ServiceReference::parse(QStringLiteral("1:0:1:2f3:3f9:1:820000:0:0:0:"))->orbitalPosition(),
              130);
    EXPECT_EQ(ServiceReference::parse(QStringLiteral("1:0:1:1:1:1:CE40000:0:0:0:"))->orbitalPosition(), -300);
    EXPECT_EQ(ServiceReference::parse(QStringLiteral("1:0:1:1:1:1:FFFF0000:0:0:0:"))->orbitalPosition(),
              std::nullopt);
    EXPECT_EQ(ServiceReference::parse(QStringLiteral("1:0:1:1:1:1:EEEE0000:0:0:0:"))->orbitalPosition(),
              std::nullopt);
}

TEST(ServiceReference, RefusesWhatIsNoReference)
{
    for (const char* text :
         {"", "FROM BOUQUET", "1:0:19:283D:3FB:1:C00000:0:0", "x:0:19:283D:3FB:1:C00000:0:0:0:",
          "1:0:19:XYZ:3FB:1:C00000:0:0:0:", "1::19:283D:3FB:1:C00000:0:0:0:"})
        EXPECT_FALSE(ServiceReference::parse(QString::fromLatin1(text))) << text;
}

TEST(ServiceReference, ComposesTheReceiversOwnSpelling)
{
    EXPECT_EQ(ServiceReference::compose(1, 0, {0x19, 0x283D, 0x3FB, 1, 0xC00000, 0, 0, 0}).text(),
              QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:"));
    EXPECT_EQ(ServiceReference::compose(4097, 0, {1, 0, 0, 0, 0, 0, 0, 0},
                                        QStringLiteral("http://h:80/a%20b"), QStringLiteral("Na:me"))
                  .text(),
              QStringLiteral("4097:0:1:0:0:0:0:0:0:0:http%3a//h%3a80/a%2520b:Na%3ame"));
    const auto marker = ServiceReference::compose(1, 64, {}, {}, QStringLiteral("--- News ---"));
    EXPECT_EQ(marker.text(), QStringLiteral("1:64:0:0:0:0:0:0:0:0::--- News ---"));
    EXPECT_EQ(marker.name(), QStringLiteral("--- News ---"));
    const auto iptv = ServiceReference::compose(4097, 0, {1}, QStringLiteral("http://h:80/a%20b"));
    EXPECT_EQ(iptv.iptvUrl(), QStringLiteral("http://h:80/a%20b"));
}
