#include "../support/WindowTest.h"
#include "core/box/PingStatus.h"
#include "core/shell/Tween.h"
#include "gui/common/WidgetMover.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QByteArray kFile = "%%%Favourites\r\n"
                         "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
                         "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
                         "1:0:1:84:437:1:c00000:0:0:0:;Demo TV 2;DemoNet;192;;;;;;1800:\r\n"
                         "%%%Radio\r\n"
                         "1:0:2:100:437:1:c00000:0:0:0:;Demo Radio;DemoNet;192;;;;;;0100:\r\n";

class ChannelTreeWindow : public WindowTest
{
protected:
    QTreeWidget* tree() const { return find<QTreeWidget>("TreeView2"); }
    QTreeWidgetItem* item(const char* text) const
    {
        const auto found = tree()->findItems(QLatin1String(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    QString selected() const { return tree()->currentItem() ? tree()->currentItem()->text(0) : QString(); }
    QStringList zaps() const { return transport.sent.filter(QStringLiteral("zapTo")); }
};

TEST_F(ChannelTreeWindow, LoadsTheChannelListIntoTheTree)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kFile);
    open();
    ASSERT_EQ(tree()->topLevelItemCount(), 3);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QStringLiteral("Favourites"));
    EXPECT_EQ(tree()->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(tree()->topLevelItem(2)->text(0), QStringLiteral("Dreambox"));
    EXPECT_TRUE(item("--- Public ---")->font(0).bold());
    EXPECT_EQ(item("Demo TV 1")->background(0).color(), QColor(237, 242, 249));
    EXPECT_EQ(item("Favourites")->background(0).color(), QColor(237, 242, 243));
    EXPECT_TRUE(tree()->isEnabled());
    EXPECT_TRUE(player.looping);
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK OK"));
    EXPECT_EQ(transport.sent,
              (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9")}));
}

TEST_F(ChannelTreeWindow, NoChannelListLeavesTheTreeEmptyAndNothingIsWrittenAtExit)
{
    open();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(tree()->isEnabled());
    window->close();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("channels.txt"))));
}

TEST_F(ChannelTreeWindow, AnUnreachableOrOfflineReceiverStillLoadsTheTree)
{
    home.write(QStringLiteral("channels.txt"), kFile);
    transport.pingStatus = PingStatus::TimedOut;
    transport.offline = true;
    open();
    EXPECT_EQ(tree()->topLevelItemCount(), 3);
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK ERROR"));
    EXPECT_EQ(find<QLabel>("sbx7")->toolTip(), QStringLiteral("No Connection"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QLatin1String("You are currently Working Offline")));
}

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
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), QStringLiteral("New Bouquet"));
    EXPECT_TRUE(item("New One"));
}

TEST_F(UpdateChannels, CancelKeepsTheOldList)
{
    open();
    whenDialogShows([this](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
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
    EXPECT_TRUE(item("Demo TV 1"));
}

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
