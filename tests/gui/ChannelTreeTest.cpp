/*
 * Exercises the main window's channel tree: loading the channel list file, writing back at exit
 * what playing learnt, channel up and down, the sliding column, the model's item-model rules, and
 * the Update Channels dialog. Window tests write files into the test's home folder, open the
 * window and drive it with keys, clicks and activated nodes. The receiver is the test transport,
 * and its log of sent requests is the record of what was asked. Saved files are compared byte for
 * byte.
 */
#include "gui/channels/ChannelTree.h"
#include "../support/WindowTest.h"
#include "core/box/PingStatus.h"
#include "core/layout/Tween.h"
#include "gui/common/WidgetMover.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Rows end in CRLF and the save tests compare whole files with this text, so the line ends are
// part of what they check. Demo TV 1's row ends with an empty last field where the other channels
// have one filled in; that field is what playing fills at exit.
const QByteArray kFile = "%%%Favourites\r\n"
                         "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
                         "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
                         "1:0:1:84:437:1:c00000:0:0:0:;Demo TV 2;DemoNet;192;;;;;;1800:\r\n"
                         "%%%Radio\r\n"
                         "1:0:2:100:437:1:c00000:0:0:0:;Demo Radio;DemoNet;192;;;;;;0100:\r\n";

class ChannelTreeWindow : public WindowTest
{
protected:
    QTreeView* tree() const { return find<QTreeView>("TreeView2"); }
    QModelIndex node(const char* text) const { return findNode(tree(), QString::fromUtf8(text)); }
    QString selected() const { return selectedText(tree()); }
    // Only the zap requests from the log, so counts ignore the pings and other requests around
    // them.
    QStringList zaps() const { return transport.sent.filter(QStringLiteral("zapTo")); }
};

// A Dreambox node follows the two bouquets, and the separator counts as one of Favourites' three
// rows. Loading sends the two pings and nothing else.
TEST_F(ChannelTreeWindow, LoadsTheChannelListIntoTheTree)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kFile);
    open();
    EXPECT_EQ(childTexts(tree()), (QStringList{QStringLiteral("Favourites"), QStringLiteral("Radio"),
                                               QStringLiteral("Dreambox")}));
    EXPECT_EQ(tree()->model()->rowCount(node("Favourites")), 3);
    EXPECT_TRUE(node("--- Public ---").data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(node("Demo TV 1").data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(node("Demo TV 1").data(Qt::BackgroundRole).value<QColor>(), QColor(237, 242, 249));
    EXPECT_EQ(node("Favourites").data(Qt::BackgroundRole).value<QColor>(), QColor(237, 242, 243));
    EXPECT_EQ(node("Dreambox").data(Qt::BackgroundRole).value<QColor>(), QColor(237, 242, 243));
    EXPECT_EQ(node("Demo TV 2").data(Qt::ForegroundRole).value<QColor>(), QColor(14, 66, 121));
    EXPECT_FALSE(node("Demo TV 2").data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(node("--- Public ---").data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(tree()->isEnabled());
    EXPECT_TRUE(player.looping);
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK OK"));
    EXPECT_EQ(transport.sent,
              (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9")}));
}

// A missing list leaves the tree empty and disabled, and closing the window does not create one.
TEST_F(ChannelTreeWindow, NoChannelListLeavesTheTreeEmptyAndNothingIsWrittenAtExit)
{
    open();
    EXPECT_EQ(tree()->model()->rowCount(), 0);
    EXPECT_FALSE(tree()->isEnabled());
    window->close();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("channels.txt"))));
}

// Neither an unanswered ping nor the system being offline stops the tree from loading. The status
// shows the error and exactly one message is shown.
TEST_F(ChannelTreeWindow, AnUnreachableOrOfflineReceiverStillLoadsTheTree)
{
    home.write(QStringLiteral("channels.txt"), kFile);
    transport.pingStatus = PingStatus::TimedOut;
    transport.offline = true;
    open();
    EXPECT_EQ(tree()->model()->rowCount(), 3);
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK ERROR"));
    EXPECT_EQ(find<QLabel>("sbx7")->toolTip(), QStringLiteral("No Connection"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QLatin1String("You are currently Working Offline")));
}

// The getPMT reply carries a value that playing Demo TV 1 learns. At exit the saved file is the
// original with only that value added to Demo TV 1's last field.
TEST_F(ChannelTreeWindow, SavesWhatPlayingLearntAtExit)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kFile);
    transport.setReply("cgi-bin/getPMT", kMap + "<CA_system_ID>0604</CA_system_ID>");
    open();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    ASSERT_TRUE(player.address.contains(QLatin1String("/0,0064,00a1,")));
    window->close();
    QByteArray expected = kFile;
    expected.replace("Demo TV 1;DemoNet;192;;;;;;", "Demo TV 1;DemoNet;192;;;;;;0604:");
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected);
}

// The file begins with a UTF-8 mark. expected is built from the same bytes, so the mark and every
// name must be written back unchanged.
TEST_F(ChannelTreeWindow, NamesInAnyScriptShowAndTheReceiverGetsItsOwnReferenceBack)
{
    // A UTF-8 list (by its mark); the recording's path is the receiver's own UTF-8 bytes.
    const QByteArray file = "\xEF\xBB\xBF%%%\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE\r\n"
                            "1:0:1:83:437:1:c00000:0:0:0:;\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB2\xD1\x8B\xD0\xB9;"
                            "\xCE\x95\xCE\xA1\xCE\xA4;192;;;;;;\r\n"
                            "1:0:1:84:437:1:c00000:0:0:0:/hdd/movie/\xC3\x84rger.ts;\xE6\x97\xA5\xE6\x9C\xAC;"
                            "unknown;192;;;;;;\r\n";
    writeSettings();
    home.write(QStringLiteral("channels.txt"), file);
    transport.setReply("cgi-bin/getPMT", kMap + "<CA_system_ID>0604</CA_system_ID>");
    open();
    EXPECT_EQ(childTexts(tree()).value(0), QStringLiteral("Кино"));
    activate(QStringLiteral("Первый"));
    settle();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Первый (Evening News) - Orvane"));
    activate(QStringLiteral("日本"));
    settle();
    // The file's bytes for the recording's path reach the receiver percent-encoded as they stand.
    EXPECT_EQ(zaps().last(),
              QStringLiteral("GET cgi-bin/zapTo?path=1:0:1:84:437:1:c00000:0:0:0:/hdd/movie/%C3%84rger.ts"));
    window->close();
    QByteArray expected = file;
    // Both channel rows end this way and both were played with the same reply, so both gain the
    // value.
    expected.replace(";192;;;;;;\r\n", ";192;;;;;;0604:\r\n"); // what the programme map taught
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected);
}

// A list changed on disk after loading is left as the newer file. A folder in the list's place
// gives a message at open and is still a folder after close.
TEST_F(ChannelTreeWindow, NeverEmptiesOrUndoesAChannelListAtExit)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kFile);
    open();
    home.write(QStringLiteral("channels.txt"), "%%%Newer, from a scheduled download\r\n");
    window->close();
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")),
              QByteArray("%%%Newer, from a scheduled download\r\n"));

    QFile::remove(home.file(QStringLiteral("channels.txt")));
    QDir(home.path()).mkdir(QStringLiteral("channels.txt")); // there, but no file to read
    open();
    EXPECT_TRUE(dialogs.messages.last().contains(QLatin1String("cannot be read")));
    window->close();
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("channels.txt"))).isDir());
}

// Three zaps in all: Demo TV 1 on activation, Demo TV 2 on Channel Down, then Demo TV 1 again from
// the mini control. Channel Up onto the separator selects it but sends no zap.
TEST_F(ChannelTreeWindow, ChannelUpAndDownStayWithinTheBouquet)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kFile);
    open();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    press(QKeySequence(QStringLiteral("Shift+Del"))); // Channel Down
    settle();
    EXPECT_EQ(selected(), QStringLiteral("Demo TV 2"));
    EXPECT_TRUE(zaps().last().endsWith(QLatin1String("1:0:1:84:437:1:c00000:0:0:0:")));
    QTest::mouseClick(find("mcmin"), Qt::LeftButton); // the mini control's previous channel
    settle();
    EXPECT_EQ(selected(), QStringLiteral("Demo TV 1"));
    press(QKeySequence(Qt::Key_Delete)); // Channel Up onto the separator: nothing to play there
    settle();
    EXPECT_EQ(selected(), QStringLiteral("--- Public ---"));
    EXPECT_EQ(zaps().size(), 3);
}

// Clicking the close mark unchecks the chanlist action and starts the tween. Once its timer stops,
// ccont and epgframe are collapsed to zero; Ctrl+C slides them back.
TEST_F(ChannelTreeWindow, TheChannelColumnSlidesOutAndBack)
{
    open();
    QTest::mouseClick(find("Label7"), Qt::LeftButton); // the close mark of the column
    EXPECT_FALSE(action("chanlist")->isChecked());
    auto* tween = find<QTimer>("tmrTween");
    EXPECT_TRUE(QTest::qWaitFor([tween] { return !tween->isActive(); }, 5000));
    EXPECT_EQ(find("ccont")->width(), 0);
    EXPECT_EQ(find("epgframe")->height(), 0);
    EXPECT_EQ(find("playerArea")->x(), -2);
    press(QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_TRUE(QTest::qWaitFor([tween] { return !tween->isActive(); }, 5000));
    EXPECT_EQ(find("ccont")->x(), -1);
    EXPECT_GT(find("playerArea")->x(), 200);
}

// At 12 twips a pixel, the start of -3555 twips is -296.25 pixels and the target of -15 twips is
// -1.25, neither whole. The left edge must still end at exactly -15 twips. tick() returns true 41
// times before the tween ends, and the bound of 100 stops a tween that never ends from hanging the
// test.
TEST(PanelSlide, EndsAtItsTargetAtAnyScreenScale)
{
    // At 120 dots per inch a pixel is 12 twips: -15 twips is no whole pixel.
    QWidget panel;
    WidgetMover mover(&panel, Twips(12, 12));
    mover.setLeft(-3555);
    Tween tween;
    tween.start(&mover, -15, 0, QStringLiteral("easeinquart"), 40);
    int ticks = 0;
    while (tween.tick() && ticks < 100)
        ++ticks;
    EXPECT_EQ(ticks, 41);
    EXPECT_EQ(mover.left(), -15);
}

// The model behind the tree, through loading, the receiver's disk, a new picture and a reload.
TEST(ChannelTreeModel, KeepsTheRulesOfAnItemModel)
{
    // In Warning mode the tester reports each broken rule as a warning containing FAIL. The
    // handler collects these so the test fails with their text instead of only printing it.
    QStringList failures;
    // Static because the handler must convert to a plain function pointer, which a capturing
    // lambda cannot do.
    static QStringList* sink = nullptr;
    sink = &failures;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (text.contains(QLatin1String("FAIL")))
                sink->append(text);
        });
    {
        ChannelTree tree(nullptr);
        QAbstractItemModelTester tester(tree.model(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        const ChannelFile::Pictures pictures({}, {});
        // The table holds a loose channel before any bouquet, bouquet A with a folder holding one
        // channel, and bouquet B with two channels. The top level shows them in that order with
        // Dreambox last.
        ChannelTable table(
            QByteArray("1:0:1:1:1:1:1:0:0:0:;Loose;p;1;;;;;;\r\n%%%A\r\n%%>x%%>Folder\r\n"
                       "1:0:1:2:1:1:1:0:0:0:;In folder;p;1;;;;;;\r\n%%%B\r\n"
                       "1:0:1:3:1:1:1:0:0:0:;One;p;1;;;;;;\r\n1:0:1:4:1:1:1:0:0:0:;Two;p;1;;;;;;\r\n"),
            pictures);
        tree.load(table);
        EXPECT_EQ(childTexts(&tree), (QStringList{QStringLiteral("Loose"), QStringLiteral("A"),
                                                  QStringLiteral("B"), QStringLiteral("Dreambox")}));
        const QString root = table.rootKey().toString();
        tree.addDiskNodes(
            root,
            {{{7, NodeType::Folder, QStringLiteral("/hdd")}, QStringLiteral("hdd"), TreeImage::DiskFolder},
             {{7, NodeType::File, QStringLiteral("4096:0:0:0:0:0:0:0:0:0:/a.mp3")},
              QStringLiteral("a.mp3"),
              TreeImage::Radio}});
        // Adding a folder with hdd's own number 7 under the hdd key replaces hdd's children with
        // "again". "again" then takes 8, the next free number, as the following check shows.
        tree.addDiskNodes(QStringLiteral("000007F/hdd"), {{{7, NodeType::Folder, QStringLiteral("/hdd")},
                                                           QStringLiteral("again"),
                                                           TreeImage::DiskFolder}});
        EXPECT_EQ(childTexts(&tree, findNode(&tree, QStringLiteral("hdd"))),
                  QStringList{QStringLiteral("again")});
        EXPECT_TRUE(tree.contains(QStringLiteral("000008F/hdd"))); // the next free number
        EXPECT_TRUE(tree.selectNumber(table.size() + 4));
        EXPECT_EQ(selectedText(&tree), QStringLiteral("again"));
        // Key 5 is One and key 6 is Two, so stepping past B's last channel fails rather than
        // wrapping.
        EXPECT_TRUE(tree.selectSibling(table.key(5).toString(), +1));
        EXPECT_EQ(selectedText(&tree), QStringLiteral("Two"));
        EXPECT_FALSE(tree.selectSibling(table.key(6).toString(), +1));
        tree.setImage(table.key(6).toString(), TreeImage::TvScrambled);
        EXPECT_EQ(table.image(6), TreeImage::TvScrambled);
        tree.expand(QStringLiteral("000002KFolder"));
        // "o" keeps only the branches with a matching name. The Dreambox node is dropped even
        // though its name contains an o.
        tree.showMatching(QStringLiteral("o")); // the search's part of the tree
        EXPECT_EQ(childTexts(&tree),
                  (QStringList{QStringLiteral("Loose"), QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(childTexts(&tree, findNode(&tree, QStringLiteral("B"))),
                  (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
        // Changes made while searching, a new image and a new disk folder, must still be there
        // when the search ends, as the check after showMatching({}) shows.
        tree.setImage(table.key(5).toString(), TreeImage::Radio);
        tree.addDiskNodes(
            QStringLiteral("000007F/hdd"),
            {{{9, NodeType::Folder, QStringLiteral("/x")}, QStringLiteral("x"), TreeImage::DiskFolder}});
        EXPECT_FALSE(tree.select(root)); // left out while searching
        tree.showMatching(QStringLiteral("folder"));
        EXPECT_EQ(childTexts(&tree), QStringList{QStringLiteral("A")});
        tree.showMatching({});
        EXPECT_EQ(childTexts(&tree, findNode(&tree, QStringLiteral("hdd"))),
                  (QStringList{QStringLiteral("again"), QStringLiteral("x")}));
        // Clearing the tree and loading another table resets the model, and the tester checks
        // those signals too.
        tree.clearNodes();
        ChannelTable other(QByteArray("%%%C\r\n"), pictures);
        tree.load(other);
        EXPECT_EQ(childTexts(&tree), (QStringList{QStringLiteral("C"), QStringLiteral("Dreambox")}));
    }
    // Restored before the check, since the handler writes through sink into failures, which ends
    // with this test.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// The receiver's bouquet list names one bouquet, and that bouquet's list names one channel. A
// finished update therefore yields New Bouquet holding New One.
class UpdateChannels : public ChannelTreeWindow
{
protected:
    void SetUp() override
    {
        ChannelTreeWindow::SetUp();
        writeSettings();
        home.write(QStringLiteral("channels.txt"), kFile);
        transport.setReply("cgi-bin/getServices?ref=4097:7:0:6:0:0:0:0:0:0:",
                           "4097:7:0:1:0:0:0:0:0:0:/a.tv;New Bouquet\n");
        transport.setReply("cgi-bin/getServices?ref=4097:7:0:1:0:0:0:0:0:0:/a.tv",
                           "1:0:1:1:1:1:1:0:0:0:;New One;P;192\n");
    }
};

// Command1 starts the download and Command2 is disabled while it runs. Afterwards the bar stands
// at 3, the status reads Finished, Command1 stays disabled and Command2 closes the dialog.
TEST_F(UpdateChannels, DownloadsWhileTheDialogPaintsAndReloadsTheTree)
{
    open();
    QString status;
    whenDialogShows([this, &status](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update Channels"));
        auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
        settle(50);
        status = dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        EXPECT_EQ(progress->value(), 3);
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    press(QKeySequence(QStringLiteral("Ctrl+U")));
    settle();
    EXPECT_EQ(status, QStringLiteral("Finished"));
    EXPECT_EQ(childTexts(tree()).value(0), QStringLiteral("New Bouquet"));
    EXPECT_TRUE(node("New One").isValid());
}

TEST_F(UpdateChannels, CancelKeepsTheOldList)
{
    open();
    whenDialogShows([this](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        // Only the two pings are answered, so the download is still waiting on the receiver when
        // Cancel is clicked.
        transport.answerNext(); // the pings
        transport.answerNext();
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelDownload"));
        EXPECT_TRUE(cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        settle(10);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    press(QKeySequence(QStringLiteral("Ctrl+U")));
    settle();
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), kFile);
    EXPECT_TRUE(node("Demo TV 1").isValid());
}

// With the ping timing out, Command1 is enabled again for another try, the problem is reported
// once and the file stays as it was.
TEST_F(UpdateChannels, AnUnreachableReceiverShowsTheProblemAndWritesNothing)
{
    transport.pingStatus = PingStatus::TimedOut;
    open();
    whenDialogShows([this](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        settle(10);
        EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled()); // may try again
        dialog.reject();
    });
    press(QKeySequence(QStringLiteral("Ctrl+U")));
    settle();
    EXPECT_EQ(dialogs.messages.filter(QStringLiteral("There was a problem connecting to your box")).size(),
              1);
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), kFile);
}

// An HTML page in place of the bouquet list gets its own status text, which is also the only
// message shown. The file stays as it was.
TEST_F(UpdateChannels, AnAnswerThatIsNoListIsNotCalledAConnectionProblem)
{
    transport.setReply("cgi-bin/getServices?ref=4097:7:0:6:0:0:0:0:0:0:",
                       "<html><body><p>It&nbsp;works; really</p></body></html>\n");
    open();
    QString status;
    whenDialogShows([this, &status](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        settle(10);
        status = dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        dialog.reject();
    });
    press(QKeySequence(QStringLiteral("Ctrl+U")));
    settle();
    EXPECT_EQ(status, QStringLiteral("The receiver's answer was not a channel list."));
    EXPECT_EQ(dialogs.messages, QStringList{status});
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), kFile);
}

} // namespace
