#include "../support/WindowTest.h"

#include <QLineEdit>

namespace {

// A UTF-8 list (by its mark) with names in several scripts.
const QByteArray kList =
    "\xEF\xBB\xBF%%%Favourites\r\n"
    "1:64:1:0:0:0:0:0:0:0:;--- Deutsch ---;unknown;unknown;;;;;;\r\n"
    "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
    "1:0:1:84:437:1:c00000:0:0:0:;Zweites Deutsches Fernsehen;ZDF;192;;;;;;\r\n"
    "%%%Radio\r\n"
    "1:0:2:100:437:1:c00000:0:0:0:;Deutschlandfunk Kultur;DLF;192;;;;;;\r\n"
    "%%%World\r\n"
    "1:0:1:85:437:1:c00000:0:0:0:;\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9 "
    "\xD0\xBA\xD0\xB0\xD0\xBD\xD0\xB0\xD0\xBB;P;192;;;;;;\r\n"
    "1:0:1:86:437:1:c00000:0:0:0:;\xCE\x95\xCE\xA1\xCE\xA4 \xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7"
    "\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAE;P;192;;;;;;\r\n"
    "1:0:1:87:437:1:c00000:0:0:0:;Caf\xC3\xA9 \xC3\x9Cn\xC3\xAF"
    "code;P;192;;;;;;\r\n";

// Types a text of any script, key by key.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class FindChannel : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeSettings();
        home.write(QStringLiteral("channels.txt"), kList);
        open();
        tree()->setFocus();
    }
    QTreeView* tree() const { return find<QTreeView>("TreeView2"); }
    QLineEdit* field() const { return find<QLineEdit>("channelSearch"); }
    // The channels the tree shows, under their groups.
    QStringList shown() const
    {
        QStringList lines;
        for (int group = 0; group < tree()->model()->rowCount(); ++group) {
            const QModelIndex index = tree()->model()->index(group, 0);
            lines << index.data().toString() + u':' + childTexts(tree(), index).join(u',');
        }
        return lines;
    }
    QStringList zaps() const { return transport.sent.filter(QStringLiteral("zapTo")); }
};

TEST_F(FindChannel, TypingInTheTreeShowsTheChannelsWhoseNamesHoldTheText)
{
    EXPECT_FALSE(field()->isVisible());
    QTest::keyClicks(tree(), QStringLiteral("deu"));
    EXPECT_TRUE(field()->isVisible());
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->text(), QStringLiteral("deu"));
    // With their bouquets, open; a separator entry is no channel; the receiver's node is left out.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Favourites:Zweites Deutsches Fernsehen"),
                                    QStringLiteral("Radio:Deutschlandfunk Kultur")}));
    EXPECT_TRUE(tree()->isExpanded(tree()->model()->index(1, 0)));
    EXPECT_EQ(selectedText(tree()), QStringLiteral("Zweites Deutsches Fernsehen"));

    // Letter case and accents aside, in any script.
    const std::pair<QString, QString> searches[] = {
        {QStringLiteral("CAFE UNI"), QStringLiteral("World:Café Ünïcode")},
        {QStringLiteral("перв"), QStringLiteral("World:Первый канал")},
        {QStringLiteral("ελληνικη"), QStringLiteral("World:ΕΡΤ Ελληνική")},
    };
    for (const auto& [text, found] : searches) {
        field()->clear();
        type(field(), text);
        EXPECT_EQ(shown(), QStringList{found}) << text.toStdString();
    }
    field()->setText(QStringLiteral("nothing like it"));
    EXPECT_TRUE(shown().isEmpty());
    field()->clear(); // no text: the whole tree
    EXPECT_EQ(tree()->model()->rowCount(), 4);
}

TEST_F(FindChannel, EnterPlaysTheHighlightedChannelAndEscapeBringsBackTheWholeTree)
{
    QTest::keyClick(tree(), Qt::Key_F, Qt::ControlModifier); // Ctrl+F in the tree: the search, not Fullscreen
    ASSERT_TRUE(field()->isVisible());
    EXPECT_FALSE(window->isFullScreen());
    QTest::keyClicks(field(), QStringLiteral("de"));
    EXPECT_EQ(selectedText(tree()), QStringLiteral("Demo TV 1"));
    QTest::keyClick(field(), Qt::Key_Down); // the typing goes on, the highlight moves
    QTest::keyClick(field(), Qt::Key_Down);
    EXPECT_EQ(selectedText(tree()), QStringLiteral("Radio"));
    QTest::keyClick(field(), Qt::Key_Down);
    EXPECT_TRUE(field()->hasFocus());
    QTest::keyClick(field(), Qt::Key_Return);
    settle();
    EXPECT_EQ(zaps(), QStringList{QStringLiteral("GET cgi-bin/zapTo?path=1:0:2:100:437:1:c00000:0:0:0:")});

    activate(QStringLiteral("Zweites Deutsches Fernsehen")); // a double click plays too
    settle();
    EXPECT_EQ(zaps().size(), 2);
    EXPECT_EQ(field()->text(), QStringLiteral("de"));

    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_FALSE(field()->isVisible());
    EXPECT_EQ(childTexts(tree()), (QStringList{QStringLiteral("Favourites"), QStringLiteral("Radio"),
                                               QStringLiteral("World"), QStringLiteral("Dreambox")}));
    EXPECT_EQ(selectedText(tree()), QStringLiteral("Zweites Deutsches Fernsehen")); // the one played
    EXPECT_TRUE(tree()->hasFocus());
}

} // namespace
