#include "../support/WindowTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QSlider>

namespace {

using MainWindowTest = WindowTest;

int twipsWide(const QWidget* w)
{
    return w->width() * 1440 / w->logicalDpiX();
}

TEST_F(MainWindowTest, StartsWithTheDefaultsWhenThereIsNoSettingsFile)
{
    open();
    EXPECT_EQ(twipsWide(window.get()), 11475);
    EXPECT_EQ(window->height() * 1440 / window->logicalDpiY(), 6960);
    EXPECT_TRUE(action("chanlist")->isChecked());
    EXPECT_EQ(find("epgframe")->height(), 0);
    EXPECT_TRUE(action("statbar")->isChecked());
    EXPECT_TRUE(find("statbarx")->isVisible());
    EXPECT_FALSE(action("miniconter")->isChecked());
    EXPECT_FALSE(find("minicontrol")->isVisible());
    EXPECT_EQ(action("ucomm(0)")->text(), QStringLiteral("Shutdown Box"));
    EXPECT_EQ(action("ucomm(1)")->text(), QStringLiteral("Reset Box"));
    EXPECT_EQ(action("ucomm(2)")->text(), QStringLiteral("Reset Cam (Gemini)"));
    EXPECT_FALSE(action("ucomm(3)")->isVisible());
    EXPECT_FALSE(action("ucomm(4)")->isVisible());
    EXPECT_EQ(action("upreset(1)")->text(), QStringLiteral("Transcode to mp3"));
    EXPECT_TRUE(action("upreset(0)")->isChecked());
    EXPECT_FALSE(action("mmpc")->isVisible());
    EXPECT_EQ(text("Label9"), QStringLiteral("No Stream Output"));
    EXPECT_TRUE(transport.sent.isEmpty()); // no channel list, nothing to ask the receiver
}

TEST_F(MainWindowTest, MenusHaveTheirShortcutsAndDesignStates)
{
    open();
    EXPECT_EQ(action("mexit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    EXPECT_EQ(action("mchandown")->shortcut(), QKeySequence(QStringLiteral("Shift+Del")));
    EXPECT_EQ(action("mmpc")->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+F12")));
    EXPECT_EQ(action("ucomm(4)")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F5")));
    for (const char* name : {"streamdata", "snapshot", "savepls", "mmpc", "strstart", "strstop", "mplaypause",
                             "mback", "mforward", "desktop"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    QStringList titles;
    for (QAction* top : window->menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("File"), QStringLiteral("View"), QStringLiteral("Options"),
                                   QStringLiteral("Audio"), QStringLiteral("Stream"), QStringLiteral("User"),
                                   QStringLiteral("Control"), QStringLiteral("Help")}));
}

TEST_F(MainWindowTest, UserEntriesNamedDashAreHiddenAndTheMpcEntryNeedsItsProgram)
{
    home.write(QStringLiteral("mpc"), "#!/bin/sh\n");
    home.write(QStringLiteral("orvane.ini"),
               "[User]\r\ns_ulab(1)=-\r\ns_ucomm(1)=cgi-bin/admin?command=restart\r\n"
               "s_ulab(3)=Standby\r\n[Misc]\r\ns_mpcpath=" +
                   home.file(QStringLiteral("mpc")).toUtf8() + "\r\n");
    open();
    EXPECT_TRUE(action("ucomm(0)")->isVisible());
    EXPECT_FALSE(action("ucomm(1)")->isVisible());
    EXPECT_EQ(action("ucomm(3)")->text(), QStringLiteral("Standby"));
    EXPECT_TRUE(action("mmpc")->isVisible());
    home.write(QStringLiteral("orvane.ini"), "[Misc]\r\ns_mpcpath=/no/such/mpc\r\n");
    open();
    EXPECT_FALSE(action("mmpc")->isVisible());
}

TEST_F(MainWindowTest, HiddenViewsAtStart)
{
    home.write(QStringLiteral("orvane.ini"), "[General]\r\ns_viewchans=False\r\ns_viewstatbar=False\r\n"
                                             "s_viewminicontrol=True\r\n[Output]\r\ns_showopt=False\r\n");
    open();
    EXPECT_EQ(find("ccont")->x(), -3555 * find("ccont")->logicalDpiX() / 1440);
    EXPECT_EQ(find("ccont")->width(), 0);
    EXPECT_FALSE(find("statbarx")->isVisible());
    EXPECT_TRUE(find("minicontrol")->isVisible());
    EXPECT_FALSE(find<QMenu>("strout")->menuAction()->isVisible());
}

TEST_F(MainWindowTest, ClosingWritesTheSettingsButKeepsTheWindowUnlessAsked)
{
    home.write(QStringLiteral("orvane.ini"),
               "[Connection]\r\ns_ip=127.0.0.9\r\n[Screen]\r\ns_screenwidth=9000\r\n");
    open();
    action("statbar")->trigger();
    window->close();
    EXPECT_TRUE(player.calls.contains(QStringLiteral("clear")));
    EXPECT_EQ(stored("Connection", "s_ip"), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(stored("Connection", "s_pass"), QStringLiteral("tarnwick"));
    EXPECT_EQ(stored("General", "s_saveonexit"), QStringLiteral("False"));
    EXPECT_EQ(stored("Screen", "s_screenwidth"), QStringLiteral("9000"));
    EXPECT_EQ(stored("General", "s_viewstatbar"), QStringLiteral("<missing>"));

    open();
    action("saveexit")->trigger();
    action("epgover")->trigger();
    window->close();
    EXPECT_EQ(stored("General", "s_saveonexit"), QStringLiteral("True"));
    EXPECT_EQ(stored("General", "s_viewepgover"), QStringLiteral("True"));
    EXPECT_EQ(stored("Screen", "s_screenwidth"), QString::number(twipsWide(window.get())));
}

TEST_F(MainWindowTest, FullscreenSavesTheWindowItComesBackTo)
{
    home.write(QStringLiteral("orvane.ini"),
               "[General]\r\ns_saveonexit=True\r\n[Screen]\r\ns_screenwidth=9000\r\n"
               "s_screenheight=6000\r\n");
    open();
    press(QKeySequence(QStringLiteral("Ctrl+F")));
    QTest::qWait(50);
    ASSERT_TRUE(window->isFullScreen());
    window->close();
    EXPECT_EQ(stored("Screen", "s_screenwidth"), QStringLiteral("9000"));
    EXPECT_EQ(stored("Screen", "s_screenheight"), QStringLiteral("6000"));
}

TEST_F(MainWindowTest, AnUnreadableSettingsFileIsReportedAndLeftAsItIs)
{
    QDir(home.path()).mkdir(QStringLiteral("orvane.ini"));
    open();
    ASSERT_GE(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(QLatin1String("cannot be read")));
    window->close();
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("orvane.ini"))).isDir());
}

TEST_F(MainWindowTest, ClosingGivesAPendingRecordingItsName)
{
    home.write(QStringLiteral("zotmpout.out"), "recorded");
    home.write(QStringLiteral("orvane.ini"), "[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n");
    open();
    window->close();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("zotmpout.out"))));
    EXPECT_EQ(home.read(QStringLiteral("9-5-7-zotmpout.out")), QByteArray("recorded"));
}

TEST_F(MainWindowTest, ClosingWaitsForThePlayerToLetGoOfARecording)
{
    home.write(QStringLiteral("zotmpout.out"), "recorded");
    home.write(QStringLiteral("orvane.ini"), "[Output]\r\ns_vpath=" + home.path().toUtf8() + "\r\n");
    open();
    player.releasesLate = true;
    player.writing = true;
    window->close();
    EXPECT_TRUE(window->isVisible()); // waiting for the player
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("zotmpout.out"))));
    player.writing = false;
    QTest::qWait(50);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(home.read(QStringLiteral("9-5-7-zotmpout.out")), QByteArray("recorded"));
}

TEST_F(MainWindowTest, StatusBarMiniControlAndMediaControlFollowTheirKeys)
{
    open();
    press(QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_FALSE(find("statbarx")->isVisible());
    EXPECT_FALSE(action("statbar")->isChecked());
    press(QKeySequence(QStringLiteral("Ctrl+M")));
    EXPECT_TRUE(find("minicontrol")->isVisible());
    // Show Media Control lays the window out at once: while a file plays, its strip goes.
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kChannels);
    transport.setReply("cgi-bin/getPMT", "result=ERROR\n");
    open();
    activate(QStringLiteral("News")); // a recording: it plays without a map after four polls
    settle(300);
    ASSERT_TRUE(find<QSlider>("Slider1")->isVisible());
    press(QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_FALSE(find<QSlider>("Slider1")->isVisible());
}

TEST_F(MainWindowTest, ResetScreenRestoresTheDefaultSize)
{
    home.write(QStringLiteral("orvane.ini"), "[Screen]\r\ns_screenwidth=6000\r\ns_screenheight=5000\r\n");
    open();
    press(QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(twipsWide(window.get()), 11475);
}

TEST_F(MainWindowTest, TwoClicksOnThePictureWithinASecondEndAlwaysOnTop)
{
    home.write(QStringLiteral("orvane.ini"), "[General]\r\ns_viewonatop=True\r\n");
    open();
    ASSERT_TRUE(action("onatop")->isChecked());
    QWidget* picture = find("Picture2");
    QTest::mouseClick(find("TreeView2"), Qt::LeftButton);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(action("onatop")->isChecked()); // the first activation inside never does
    clock.time = clock.time.addSecs(3);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(action("onatop")->isChecked()); // three seconds apart
    clock.time = clock.time.addSecs(1);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_FALSE(action("onatop")->isChecked());
}

} // namespace
