/*
 * Tests ChannelListPlan, which walks a receiver's web interface one request at a time, and
 * buildChannelList, which turns what the plan collected into the lines of the channel file. A fake
 * receiver maps request paths to canned replies, and download() plays the part of the network
 * loop: it takes the next Fetch, looks up its reply, and hands it to answer(), or calls leaveOut()
 * when there is none. The tests check which paths were asked, in which step, and the exact lines
 * written, covering nested sub-bouquets, loops, groups of alternatives, recording folders,
 * satellites, broken replies, repeated lists and folder names outside ASCII. One test also loads
 * the text into ChannelTable to see that the tree reads it back.
 */
#include "Enigma2Samples.h"
#include "core/channels/ChannelTable.h"
#include "core/common/Cp1252.h"
#include "core/enigma2/ChannelListPlan.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace Enigma2;

namespace {

// An e2servicelist page as OpenWebif writes it.
QByteArray serviceList(const std::vector<std::pair<QString, QString>>& entries)
{
    // Escapes only & and <, which is all these entries need; & goes first so that the & of an
    // inserted &lt; is not escaped a second time.
    const auto webSafe = [](QString text) {
        return text.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")).toUtf8();
    };
    QByteArray page = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e2servicelist>\n";
    for (const auto& [reference, name] : entries)
        page += "\t<e2service>\n\t\t<e2servicereference>" + webSafe(reference) +
                "</e2servicereference>\n\t\t<e2servicename>" + webSafe(name) +
                "</e2servicename>\n\t</e2service>\n";
    return page + "</e2servicelist>\n";
}

// The key of the fake receiver's map and of the expected request lists, so both sides encode the
// reference the same way.
QByteArray servicesPath(const QString& reference)
{
    return Request::services(reference).pathAndQuery();
}

// kRegional and kLocal name each other, so the plan meets a loop; kArte is a group of
// alternatives; kAstra is a satellite query, not a bouquet file.
const QString kRegional =
    QStringLiteral(R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "subbouquet.dbe02.tv" ORDER BY bouquet)");
const QString kLocal =
    QStringLiteral(R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "subbouquet.local.tv" ORDER BY bouquet)");
const QString kArte =
    QStringLiteral(R"(1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.__arte___.tv" ORDER BY bouquet)");
const QString kSport =
    QStringLiteral(R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.dbe01.tv" ORDER BY bouquet)");
const QString kFavourites =
    QStringLiteral(R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet)");
const QString kAstra =
    QStringLiteral("1:7:1:0:0:0:0:0:0:0:(type == 1) FROM SATELLITES WHERE satellitePosition == 192");

// A receiver with the reference's samples and the rest of what a download meets: a sub-bouquet
// inside a sub-bouquet, a group of alternatives, hidden entries, a numbered marker, names in other
// scripts, a ";" in a name and in an address.
QHash<QByteArray, QByteArray> receiver()
{
    // Keyed by the exact path and query; a request whose path is missing from this map stands for
    // one the receiver cannot answer.
    return {
        {servicesPath(TvRoot), enigma2Sample("bouquets-tv.xml")},
        {servicesPath(kFavourites), enigma2Sample("getservices-bouquet.xml")},
        {servicesPath(kRegional),
         serviceList({{QStringLiteral("1:0:19:2B7A:3F3:1:C00000:0:0:0:"), QStringLiteral("WDR HD Köln")},
                      {kLocal, QStringLiteral("Lokal")}})},
        {servicesPath(kLocal),
         serviceList({{QStringLiteral("1:0:1:1:1:1:C00000:0:0:0:"), QStringLiteral("Lokal TV")},
                      {kRegional, QStringLiteral("Regional again")}})},
        {servicesPath(kArte),
         serviceList({{QStringLiteral("1:512:19:283F:3FB:1:C00000:0:0:0:"), QStringLiteral("arte hidden")},
                      {QStringLiteral("1:0:19:283E:3FB:1:C00000:0:0:0:"), QStringLiteral("arte HD")},
                      {QStringLiteral("1:0:1:6E:3FB:1:C00000:0:0:0:"), QStringLiteral("arte SD")}})},
        {servicesPath(kSport),
         serviceList(
             {{QStringLiteral("1:320:0:0:0:0:0:0:0:0::Sport"), QStringLiteral("Sport")},
              {QStringLiteral("1:0:1:1:2:3:CE40000:0:0:0:"), QStringLiteral("Первый канал")},
              {QStringLiteral("1:512:1:9:2:3:C00000:0:0:0:"), QStringLiteral("Hidden")},
              {QStringLiteral("1:832:0:0:0:0:0:0:0:0::Hidden marker"), QStringLiteral("Hidden marker")},
              {QStringLiteral("1:0:1:A:2:3:FFFF0000:0:0:0:"), QStringLiteral("News; live\nnow")},
              {QStringLiteral("4097:0:2:0:0:0:0:0:0:0:http%3a//radio.example%3a8000/;stream.mp3:Radio"),
               QStringLiteral("Web radio")}})},
        {servicesPath(RadioRoot), enigma2Sample("bouquets-radio.xml")},
        {servicesPath(FavouritesRadio),
         serviceList({{QStringLiteral("1:0:2:6EF3:445:1:C00000:0:0:0:"), QStringLiteral("Bayern 3")}})},
        {Request::currentLocation().pathAndQuery(),
         "<e2locations>\n\t<e2location>/media/hdd/movie/</e2location>\n</e2locations>"},
        {Request::movieList(QStringLiteral("/media/hdd/movie/")).pathAndQuery(),
         enigma2Sample("movielist.xml")},
        {Request::movieList(QStringLiteral("/media/hdd/movie/Serien/")).pathAndQuery(),
         "<e2movielist><e2movie><e2servicereference>1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/Serien/Folge 1.ts"
         "</e2servicereference><e2title></e2title><e2filename>/media/hdd/movie/Serien/Folge 1.ts</e2filename>"
         "</e2movie></e2movielist>"},
        {Request::movieList(QStringLiteral("/media/hdd/movie/movie_trash/")).pathAndQuery(),
         "<e2movielist></e2movielist>"},
        {servicesPath(SatellitesTvRoot), serviceList({{kAstra, QStringLiteral("Astra 19.2E")}})},
        {servicesPath(kAstra),
         serviceList({{QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:"), QStringLiteral("Das Erste HD")}})},
        {servicesPath(SatellitesRadioRoot), serviceList({})},
    };
}

// What one run of the plan produced, kept for the tests to compare.
struct Download
{
    // Each request path in the order the plan asked for it.
    QList<QByteArray> asked;
    // The step of each request, parallel to asked.
    QList<int> steps;
    // The first error that answer() returned; empty when every reply was read.
    QString error;
    // Filled only when the plan ran out of fetches; an early return leaves it empty.
    ChannelListText text;
};

// Drives the plan as the download does: a request the receiver cannot answer is left out.
Download download(ChannelListPlan::Options options, const QHash<QByteArray, QByteArray>& replies)
{
    ChannelListPlan plan(options);
    Download result;
    // next() returns null once the plan has nothing more to ask.
    while (const ChannelListPlan::Fetch* fetch = plan.next()) {
        const QByteArray path = fetch->request().pathAndQuery();
        result.asked << path;
        result.steps << fetch->step;
        const auto reply = replies.constFind(path);
        if (reply == replies.cend()) {
            // leaveOut() refuses when the missing reply cannot be skipped; the download then ends
            // with no text and no error.
            if (!plan.leaveOut())
                return result;
            continue;
        }
        result.error = plan.answer(*reply);
        // Stops on the first unreadable reply; the cap of 100 requests keeps a plan that never
        // stops asking from hanging the test.
        if (!result.error.isEmpty() || result.asked.size() > 100)
            return result;
    }
    // The list is built only after the plan has finished asking.
    result.text = buildChannelList(plan.source());
    return result;
}

// "%%%" opens a bouquet and "%%>n%%>" a folder at depth n; every other line is a reference, a
// name, a provider and a fourth field, then six empty fields. The fourth field is 192, -300 or
// unknown depending on the reference. The marker numbered 320 is written as 64, hidden entries are
// dropped, the ";" and line break in a name become ", " and " ", the ";" in an address becomes
// %3b, and the arte group is written as its first visible member under the group's own name.
const QStringList kTvLines{
    QStringLiteral("%%%Favourites (TV)"),
    QStringLiteral(
        "1:64:1:0:0:0:0:0:0:0::--- Öffentlich-Rechtliche ---;--- Öffentlich-Rechtliche ---;unknown;"
        "unknown;;;;;;"),
    QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:;Das Erste HD;unknown;192;;;;;;"),
    QStringLiteral("1:0:19:2B66:3F3:1:C00000:0:0:0:;ZDF HD;unknown;192;;;;;;"),
    QStringLiteral("1:0:19:283E:3FB:1:C00000:0:0:0:;arte;unknown;192;;;;;;"),
    QStringLiteral("4097:0:1:0:0:0:0:0:0:0:http%3a//192.168.1.10%3a8080/live.ts:IPTV Test;IPTV Test;unknown;"
                   "unknown;;;;;;"),
    QStringLiteral("%%>1%%>Regional"),
    QStringLiteral("1:0:19:2B7A:3F3:1:C00000:0:0:0:;WDR HD Köln;unknown;192;;;;;;"),
    QStringLiteral("%%>2%%>Lokal"),
    QStringLiteral("1:0:1:1:1:1:C00000:0:0:0:;Lokal TV;unknown;192;;;;;;"),
    QStringLiteral("%%%Sport & News"),
    QStringLiteral("1:64:0:0:0:0:0:0:0:0::Sport;Sport;unknown;unknown;;;;;;"),
    QStringLiteral("1:0:1:1:2:3:CE40000:0:0:0:;Первый канал;unknown;-300;;;;;;"),
    QStringLiteral("1:0:1:A:2:3:FFFF0000:0:0:0:;News, live now;unknown;unknown;;;;;;"),
    QStringLiteral(
        "4097:0:2:0:0:0:0:0:0:0:http%3a//radio.example%3a8000/%3bstream.mp3:Radio;Web radio;unknown;"
        "unknown;;;;;;"),
};

// The radio root's only bouquet, asked in the second step.
const QStringList kRadioLines{
    QStringLiteral("%%%Favourites (Radio)"),
    QStringLiteral("1:0:2:6EF3:445:1:C00000:0:0:0:;Bayern 3;unknown;192;;;;;;"),
};

} // namespace

// The whole default download: TV bouquets depth first, Regional's nested Lokal before arte and
// Sport, then the radio ones.
TEST(Enigma2ChannelList, UserBouquetsInTheChannelFileFormat)
{
    const Download d = download({}, receiver());
    ASSERT_TRUE(d.error.isEmpty()) << qPrintable(d.error);
    // The TV root's reference with spaces and quotes percent-encoded in the query.
    EXPECT_EQ(d.asked.first(),
              QByteArray("web/getservices?sRef=1:7:1:0:0:0:0:0:0:0:FROM%20BOUQUET%20%22bouquets.tv%22%"
                         "20ORDER%20BY%20bouquet"));
    EXPECT_EQ(d.asked,
              (QList<QByteArray>{servicesPath(TvRoot), servicesPath(kFavourites), servicesPath(kRegional),
                                 servicesPath(kLocal), servicesPath(kArte), servicesPath(kSport),
                                 servicesPath(RadioRoot), servicesPath(FavouritesRadio)}));
    // Step 0 for the TV lists, step 1 for the radio ones.
    EXPECT_EQ(d.steps, (QList<int>{0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(d.text.lines, kTvLines + kRadioLines);
    // Twelve is every line that is not a bouquet or folder header, markers included, so the last
    // one, at index 11, is Bayern 3.
    EXPECT_EQ(d.text.channelNames.size(), 12);
    EXPECT_EQ(d.text.channelNames[11], QStringLiteral("Bayern 3"));
}

TEST(Enigma2ChannelList, TheTreeReadsItAsBouquetsFoldersSeparatorsAndChannels)
{
    const Download d = download({}, receiver());
    // The text goes in as CP1252 with CRLF line ends, and ChannelTable gives one row per line.
    ChannelTable list(Cp1252::fromUnicode(d.text.lines.join(QLatin1String("\r\n"))),
                      ChannelFile::Pictures({}, {}));
    ASSERT_EQ(list.size(), d.text.lines.size());
    EXPECT_EQ(list.kind(0), NodeKind::Bouquet);
    EXPECT_EQ(list.image(1), TreeImage::None); // the marker is a separator
    EXPECT_EQ(list.parent(2), 0);
    EXPECT_EQ(list.key(2).payload, QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:"));
    EXPECT_EQ(list.kind(6), NodeKind::Folder);
    EXPECT_EQ(list.parent(6), 0);
    // Depth 1 under a bouquet: Regional at row 6 is a child of the bouquet at row 0, and WDR at
    // row 7 a child of Regional.
    EXPECT_EQ(list.parent(7), 6);
    EXPECT_EQ(list.kind(8), NodeKind::Folder);
    // Depth 2: Lokal's folder hangs below Regional, not below the bouquet.
    EXPECT_EQ(list.parent(8), 6);
    EXPECT_EQ(list.kind(10), NodeKind::Bouquet);
    EXPECT_EQ(list.image(11), TreeImage::None); // the numbered marker too
    EXPECT_EQ(list.text(14), QStringLiteral("Web radio"));
    ASSERT_TRUE(list.channelRow(list.key(14)));
    EXPECT_EQ(list.channelRow(list.key(14))->provider, QStringLiteral("unknown"));
}

// With both options on, the recordings come after the eight TV and radio requests as step 2, and
// the satellites as step 3.
TEST(Enigma2ChannelList, RecordingsWithTheirFoldersAndEverything)
{
    const Download d = download({true, true}, receiver());
    ASSERT_TRUE(d.error.isEmpty()) << qPrintable(d.error);
    const QList<QByteArray> tail = d.asked.mid(8);
    // The default folder comes from getcurrlocation, then its listing, then each subfolder that
    // listing names.
    EXPECT_EQ(tail, (QList<QByteArray>{"web/getcurrlocation", "web/movielist?dirname=/media/hdd/movie/",
                                       "web/movielist?dirname=/media/hdd/movie/Serien/",
                                       "web/movielist?dirname=/media/hdd/movie/movie_trash/",
                                       servicesPath(SatellitesTvRoot), servicesPath(kAstra),
                                       servicesPath(SatellitesRadioRoot)}));
    EXPECT_EQ(d.steps.mid(8), (QList<int>{2, 2, 2, 2, 3, 3, 3}));
    // A recording with an empty title is named by its file name without the directory; movie_trash
    // has no recordings but still gets its folder line; the empty satellite radio root writes no
    // bouquet.
    EXPECT_EQ(d.text.lines.mid(kTvLines.size() + kRadioLines.size()),
              (QStringList{
                  QStringLiteral("%%%Recordings"),
                  QStringLiteral(
                      "1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/20240614 2015 - Das Erste HD - Tagesschau.ts;"
                      "Tagesschau;unknown;unknown;;;;;;"),
                  QStringLiteral("%%>1%%>Serien"),
                  QStringLiteral("1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/Serien/Folge 1.ts;Folge 1.ts;unknown;"
                                 "unknown;;;;;;"),
                  QStringLiteral("%%>1%%>movie_trash"),
                  QStringLiteral("%%%Astra 19.2E - TV"),
                  QStringLiteral("1:0:19:283D:3FB:1:C00000:0:0:0:;Das Erste HD;unknown;192;;;;;;"),
              }));
}

// {false, true} asks for recordings but no satellites, as the asked paths show.
TEST(Enigma2ChannelList, WithoutTheDefaultFoldersNameItsRecordingsAreAskedForUnnamed)
{
    QHash<QByteArray, QByteArray> replies = receiver();
    replies.remove(Request::currentLocation().pathAndQuery()); // a receiver without the page
    replies[Request::movieList().pathAndQuery()] = enigma2Sample("movielist.xml");
    const Download d = download({false, true}, replies);
    ASSERT_TRUE(d.error.isEmpty()) << qPrintable(d.error);
    // Without the default folder's name, movielist is asked without a dirname, and the subfolders
    // its reply names are not asked for.
    EXPECT_EQ(d.asked.mid(8), (QList<QByteArray>{"web/getcurrlocation", "web/movielist"}));
    const qsizetype recordings = d.text.lines.indexOf(QStringLiteral("%%%Recordings"));
    ASSERT_GE(recordings, 0);
    EXPECT_TRUE(
        d.text.lines.value(recordings + 1).endsWith(QLatin1String(";Tagesschau;unknown;unknown;;;;;;")));
}

// A missing list below a root is left out; a missing root ends the download.
TEST(Enigma2ChannelList, AListTheReceiverCannotServeIsLeftOutButARootIsNeeded)
{
    QHash<QByteArray, QByteArray> replies = receiver();
    replies.remove(servicesPath(kSport)); // answered with 500 by a receiver choking on its name
    replies.remove(servicesPath(kArte));
    const Download d = download({}, replies);
    ASSERT_TRUE(d.error.isEmpty());
    EXPECT_FALSE(d.text.lines.contains(QStringLiteral("%%%Sport & News")));
    // Without the group's reply the plan has no member to write for arte.
    EXPECT_FALSE(d.text.lines.contains(kTvLines[4])); // arte cannot be played without its members
    EXPECT_TRUE(d.text.lines.contains(kRadioLines[1]));

    replies.remove(servicesPath(RadioRoot));
    // The TV root still answers, but with the radio root gone nothing at all is written.
    EXPECT_TRUE(download({}, replies).text.lines.isEmpty());
}

TEST(Enigma2ChannelList, ABrokenReplyStopsTheDownload)
{
    QHash<QByteArray, QByteArray> replies = receiver();
    // Cut after 60 bytes, the reply can no longer be read.
    replies[servicesPath(kRegional)] = replies[servicesPath(kRegional)].left(60);
    const Download d = download({}, replies);
    EXPECT_TRUE(d.error.startsWith(QLatin1String("The receiver's reply could not be read")))
        << qPrintable(d.error);
    // The download stops at the broken request and asks nothing after it.
    EXPECT_EQ(d.asked.last(), servicesPath(kRegional));
}

TEST(Enigma2ChannelList, AListMetAgainIsNotWrittenAgain)
{
    // Named twice at every level, eight levels would write the last one 2^8 times.
    QHash<QByteArray, QByteArray> replies = receiver();
    // Sport names Regional twice, and the movie list names Serien twice.
    replies[servicesPath(kSport)] =
        serviceList({{kRegional, QStringLiteral("Regional")}, {kRegional, QStringLiteral("Regional")}});
    replies[Request::movieList(QStringLiteral("/media/hdd/movie/")).pathAndQuery()] =
        "<e2movielist><e2locations><e2location>Serien</e2location><e2location>Serien</e2location>"
        "</e2locations></e2movielist>";
    const Download d = download({false, true}, replies);
    ASSERT_TRUE(d.error.isEmpty()) << qPrintable(d.error);
    const QStringList recordings{
        QStringLiteral("%%%Recordings"), QStringLiteral("%%>1%%>Serien"),
        QStringLiteral(
            "1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/Serien/Folge 1.ts;Folge 1.ts;unknown;unknown;;;;;;")};
    // Regional was already written under Favourites, so Sport keeps its header with nothing under
    // it, and Serien is written once; the listing itself has no recordings, so Serien comes
    // straight after the Recordings header.
    EXPECT_EQ(d.text.lines, kTvLines.mid(0, 10) + QStringList{QStringLiteral("%%%Sport & News")} +
                                kRadioLines + recordings);
}

// An empty TV root makes the plan ask for the favourites bouquet directly.
TEST(Enigma2ChannelList, AReceiverInSingleBouquetModeGivesItsFavourites)
{
    QHash<QByteArray, QByteArray> replies = receiver();
    replies[servicesPath(TvRoot)] = serviceList({});
    const Download d = download({}, replies);
    ASSERT_TRUE(d.error.isEmpty()) << qPrintable(d.error);
    EXPECT_EQ(d.asked.mid(0, 2), (QList<QByteArray>{servicesPath(TvRoot), servicesPath(kFavourites)}));
    EXPECT_EQ(d.text.lines.first(), QStringLiteral("%%%Favourites (TV)"));
    // Sport is named only by the TV root, so it is not reached.
    EXPECT_FALSE(d.text.lines.contains(QStringLiteral("%%%Sport & News")));
}

// The folder asked for with UTF-8 percent escapes comes back empty, so the plan asks again with %u
// escapes and uses that second reply.
TEST(Enigma2ChannelList, AFolderOutsideAsciiComesBackEmptyAndIsAskedAgainWithUnicodeEscapes)
{
    QHash<QByteArray, QByteArray> replies = receiver();
    const QString tales = QStringLiteral("/media/hdd/movie/Märchen/");
    replies[Request::movieList(QStringLiteral("/media/hdd/movie/")).pathAndQuery()] =
        "<e2movielist><e2locations><e2location>Märchen</e2location></e2locations></e2movielist>";
    replies[Request::movieList(tales).pathAndQuery()] = "<e2movielist></e2movielist>";
    replies[Request::movieList(tales, FolderSpelling::UnicodeEscapes).pathAndQuery()] =
        "<e2movielist><e2movie><e2servicereference>1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/Märchen/Hänsel.ts"
        "</e2servicereference><e2title>Hänsel</e2title></e2movie></e2movielist>";
    const Download d = download({false, true}, replies);
    ASSERT_TRUE(d.error.isEmpty()) << qPrintable(d.error);
    EXPECT_EQ(d.asked.mid(8),
              (QList<QByteArray>{"web/getcurrlocation", "web/movielist?dirname=/media/hdd/movie/",
                                 "web/movielist?dirname=/media/hdd/movie/M%C3%A4rchen/",
                                 "web/movielist?dirname=/media/hdd/movie/M%u00E4rchen/"}));
    EXPECT_EQ(
        d.text.lines.mid(kTvLines.size() + kRadioLines.size()),
        (QStringList{QStringLiteral("%%%Recordings"), QStringLiteral("%%>1%%>Märchen"),
                     QStringLiteral("1:0:0:0:0:0:0:0:0:0:/media/hdd/movie/Märchen/Hänsel.ts;Hänsel;unknown;"
                                    "unknown;;;;;;")}));
}
