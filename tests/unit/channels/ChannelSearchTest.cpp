/*
 * Checks ChannelSearch in two ways: how it folds text for matching, and how it matches queries
 * against the channel names of a ChannelTable. It also checks SearchTree, which is built from a
 * list of matched node indices. SearchTree keeps those nodes and the groups above them, and drops
 * everything else.
 */
#include "core/channels/ChannelSearch.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelSearch, FoldsCaseAccentsAndCompatibilityForms)
{
    // Each pair is an input and its expected folded form. Case is lowered and accents are dropped.
    // Fullwidth letters, the fi ligature and the superscript become plain characters. Ideographs
    // pass through unchanged.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Café ÜNÏCODE"), QStringLiteral("cafe unicode")},
        {QStringLiteral("ΕΡΤ Ελληνική"), QStringLiteral("ερτ ελληνικη")},
        {QStringLiteral("Первый Канал"), QStringLiteral("первыи канал")}, // й is и with a breve
        {QStringLiteral("ＡＢＣ ﬁ ²"), QStringLiteral("abc fi 2")},
        {QStringLiteral("日本"), QStringLiteral("日本")},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(ChannelSearch::folded(text), folded) << text.toStdString();
}

TEST(ChannelSearch, FindsChannelsAndKeepsTheirGroups)
{
    // The nodes, in order, are 0 bouquet A, 1 separator, 2 World News, 3 Sport, 4 Folder nested in
    // A, 5 the accented News Cafe, 6 bouquet B and 7 Film.
    const ChannelTable table(QByteArray("%%%A\r\n"
                                        "1:64:1:0:0:0:0:0:0:0:;--- News ---;p;1;;;;;;\r\n"
                                        "1:0:1:1:1:1:1:0:0:0:;World News;p;1;;;;;;\r\n"
                                        "1:0:1:2:1:1:1:0:0:0:;Sport;p;1;;;;;;\r\n"
                                        "%%>x%%>Folder\r\n"
                                        "1:0:1:3:1:1:1:0:0:0:;News Caf\xE9;p;1;;;;;;\r\n"
                                        "%%%B\r\n"
                                        "1:0:1:4:1:1:1:0:0:0:;Film;p;1;;;;;;\r\n"),
                             ChannelFile::Pictures({}, {}));
    const ChannelSearch search(table);
    // Results are node indices in table order. Node 1 also contains "News", but it is the 1:64
    // separator.
    EXPECT_EQ(search.find(u"NEWS"), (std::vector<int>{2, 5})); // never the separator entry
    EXPECT_EQ(search.find(u"news cafe"), std::vector<int>{5});
    EXPECT_EQ(search.find(u"ws sp"), std::vector<int>{}); // never across two names
    // An empty query matches nothing; it does not match everything.
    EXPECT_TRUE(search.find(u"").empty());

    // Only A, World News, Folder and its match survive. The child indices below count within this
    // pruned tree, so Folder is A's second child here.
    const SearchTree tree(table, search.find(u"news"));
    EXPECT_EQ(tree.childCount(ChannelTable::TopLevel), 1); // B holds no news
    EXPECT_EQ(tree.childCount(0), 2);
    EXPECT_EQ(tree.child(0, 0), 2);
    EXPECT_EQ(tree.child(0, 1), 4);
    EXPECT_EQ(tree.child(4, 0), 5);
    EXPECT_EQ(tree.indexInParent(4), 1);
    EXPECT_FALSE(tree.contains(3));
    EXPECT_FALSE(tree.contains(6));
}

} // namespace
