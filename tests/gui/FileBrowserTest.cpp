#include "../support/WindowTest.h"

#include <QApplication>

namespace {

const QByteArray kRoot =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<directory path=\"/\">\n"
    "\t<object type=\"directory\" name=\".\"/>\n\t<object type=\"directory\" name=\"..\"/>\n"
    "\t<object type=\"directory\" name=\"hdd\"/>\n"
    "\t<object type=\"link\" name=\"media\" dest=\"/hdd\"/>\n"
    "\t<object type=\"file\" name=\"song.mp3\" size=\"3\"/>\n"
    "\t<object type=\"file\" name=\"notes.txt\" size=\"3\"/>\n</directory>\n";

class FileBrowser : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeSettings();
        home.write(QStringLiteral("channels.txt"), kChannels);
        transport.setReply("cgi-bin/ls?/", kRoot);
        transport.setReply("cgi-bin/ls?/hdd", "<directory path=\"/hdd\">\n</directory>\n");
    }
    QStringList childrenOf(const char* text) const
    {
        auto* tree = find<QTreeView>("TreeView2");
        const QModelIndex node = findNode(tree, QLatin1String(text));
        return node.isValid() ? childTexts(tree, node) : QStringList();
    }
};

TEST_F(FileBrowser, TheReceiversDiskIsListedUnderItsNodeOnce)
{
    open();
    activate(QStringLiteral("Dreambox"));
    settle();
    EXPECT_EQ(childrenOf("Dreambox"),
              (QStringList{QStringLiteral("hdd"), QStringLiteral("media"), QStringLiteral("song.mp3")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the busy pointer is gone
    const qsizetype listings = transport.sent.filter(QStringLiteral("cgi-bin/ls")).size();
    activate(QStringLiteral("Dreambox")); // listed already: only opens or closes
    settle();
    EXPECT_EQ(transport.sent.filter(QStringLiteral("cgi-bin/ls")).size(), listings);
}

TEST_F(FileBrowser, TwoEntriesForOneFolderMakeTwoNodes)
{
    open();
    activate(QStringLiteral("Dreambox"));
    settle();
    activate(QStringLiteral("hdd")); // "media" links to the same folder
    settle();
    activate(QStringLiteral("media"));
    settle();
    EXPECT_EQ(transport.sent.filter(QStringLiteral("GET cgi-bin/ls?/hdd")).size(), 2);
}

TEST_F(FileBrowser, AFileOfTheDiskPlaysOverFtpAtOnce)
{
    open();
    activate(QStringLiteral("Dreambox"));
    settle();
    activate(QStringLiteral("song.mp3"));
    settle();
    EXPECT_EQ(player.address, QStringLiteral("ftp://root:dreambox@127.0.0.9/song.mp3"));
    EXPECT_TRUE(transport.sent.filter(QStringLiteral("zapTo")).isEmpty());
    EXPECT_EQ(text("Label9"), QStringLiteral("Playing Audio Stream"));
}

TEST_F(FileBrowser, AFolderThatCannotBeListedSaysWhyInTheStatusBar)
{
    const std::pair<BoxReply, const char*> failures[] = {
        {BoxReply::tooLarge(BoxApi::PageLimit), "larger than 4 MB"},
        {BoxReply::answered(500, {}), "HTTP status 500"},
        {BoxReply::noAnswer(), "did not answer"},
    };
    for (const auto& [reply, why] : failures) {
        transport.setReply("cgi-bin/ls?/", reply);
        open();
        activate(QStringLiteral("Dreambox"));
        settle();
        EXPECT_TRUE(childrenOf("Dreambox").isEmpty());
        EXPECT_TRUE(text("sbx1").startsWith(QStringLiteral("The folder / could not be listed: "))) << why;
        EXPECT_TRUE(text("sbx1").contains(QLatin1String(why))) << text("sbx1").toStdString();
    }
}

TEST_F(FileBrowser, AFolderThatCannotBeListedIsTriedAgain)
{
    transport.setReply("cgi-bin/ls?/", "", 500);
    open();
    activate(QStringLiteral("Dreambox"));
    settle();
    EXPECT_TRUE(childrenOf("Dreambox").isEmpty());
    transport.setReply("cgi-bin/ls?/", kRoot);
    activate(QStringLiteral("Dreambox"));
    settle();
    EXPECT_EQ(childrenOf("Dreambox").size(), 3);
}

} // namespace
