#include "main/Orvane.h"

#include "../support/IniValue.h"
#include "../support/WindowTest.h"
#include "main/Panels.h"

#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class OrvaneWindow : public WindowTest
{
protected:
    QString stored(const char* section, const char* key)
    {
        return iniValue(home.file(QStringLiteral("orvane.ini")), section, key);
    }
};

TEST_F(OrvaneWindow, StartsWithTheDefaultsWhenThereIsNoSettingsFile)
{
    auto w = open();
    MainMenu& m = w->menu();
    EXPECT_EQ(w->windowTwips().width, 11475);
    EXPECT_EQ(w->windowTwips().height, 6960);
    EXPECT_TRUE(m.chanlist->isChecked());
    EXPECT_EQ(w->epgframe->height(), 0);
    EXPECT_TRUE(m.statbar->isChecked());
    EXPECT_FALSE(w->statbarx->isHidden());
    EXPECT_FALSE(m.miniconter->isChecked());
    EXPECT_TRUE(w->minicontrol->isHidden());
    EXPECT_EQ(m.ucomm[0]->text(), QStringLiteral("Shutdown Box"));
    EXPECT_EQ(m.ucomm[1]->text(), QStringLiteral("Reset Box"));
    EXPECT_EQ(m.ucomm[2]->text(), QStringLiteral("Reset Cam (Gemini)"));
    EXPECT_FALSE(m.ucomm[3]->isVisible());
    EXPECT_FALSE(m.ucomm[4]->isVisible());
    EXPECT_EQ(m.upreset[1]->text(), QStringLiteral("Transcode to mp3"));
    EXPECT_TRUE(m.upreset[0]->isChecked());
    EXPECT_FALSE(m.mmpc->isVisible());
    EXPECT_EQ(w->state().Text9, QStringLiteral("9-5-7-zotmpout.out"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("No Stream Output"));
}

TEST_F(OrvaneWindow, MenusHaveTheirShortcutsAndDesignStates)
{
    auto w = open();
    MainMenu& m = w->menu();
    EXPECT_EQ(m.mexit->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    EXPECT_EQ(m.mchandown->shortcut(), QKeySequence(QStringLiteral("Shift+Del")));
    EXPECT_EQ(m.mmpc->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+F12")));
    EXPECT_EQ(m.ucomm[4]->shortcut(), QKeySequence(QStringLiteral("Ctrl+F5")));
    for (QAction* entry : {m.streamdata, m.snapshot, m.savepls, m.mmpc, m.strstart, m.strstop, m.mplaypause,
                           m.mback, m.mforward, m.desktop})
        EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();
    QStringList titles;
    for (QAction* top : w->menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("File"), QStringLiteral("View"), QStringLiteral("Options"),
                                   QStringLiteral("Audio"), QStringLiteral("Stream"), QStringLiteral("User"),
                                   QStringLiteral("Control"), QStringLiteral("Help")}));
}

TEST_F(OrvaneWindow, UserEntriesNamedDashAreHidden)
{
    home.write(QStringLiteral("orvane.ini"),
               "[User]\r\ns_ulab(1)=-\r\ns_ucomm(1)=cgi-bin/admin?command=restart\r\n"
               "s_ulab(3)=Standby\r\n");
    auto w = open();
    EXPECT_TRUE(w->menu().ucomm[0]->isVisible());
    EXPECT_FALSE(w->menu().ucomm[1]->isVisible());
    EXPECT_TRUE(w->menu().ucomm[3]->isVisible());
    EXPECT_EQ(w->menu().ucomm[3]->text(), QStringLiteral("Standby"));
}

TEST_F(OrvaneWindow, MpcEntryShowsOnlyForAnExistingProgram)
{
    home.write(QStringLiteral("mpc"), "#!/bin/sh\n");
    home.write(QStringLiteral("orvane.ini"),
               "[Misc]\r\ns_mpcpath=" + home.file(QStringLiteral("mpc")).toUtf8() + "\r\n");
    EXPECT_TRUE(open()->menu().mmpc->isVisible());
    home.write(QStringLiteral("orvane.ini"), "[Misc]\r\ns_mpcpath=/no/such/mpc\r\n");
    EXPECT_FALSE(open()->menu().mmpc->isVisible());
}

TEST_F(OrvaneWindow, HiddenViewsAtStart)
{
    home.write(QStringLiteral("orvane.ini"), "[General]\r\ns_viewchans=False\r\ns_viewstatbar=False\r\n"
                                             "s_viewminicontrol=True\r\n[Output]\r\ns_showopt=False\r\n");
    auto w = open();
    EXPECT_EQ(w->ccont->x(), -3555 / 15);
    EXPECT_EQ(w->ccont->width(), 0);
    EXPECT_TRUE(w->statbarx->isHidden());
    EXPECT_FALSE(w->minicontrol->isHidden());
    EXPECT_FALSE(w->menu().strout->menuAction()->isVisible());
}

TEST_F(OrvaneWindow, UnloadStopsThePlayerAndWritesTheSettings)
{
    auto w = open();
    w->menu().saveexit->setChecked(false);
    w->settings().s_ip = QStringLiteral("127.0.0.44");
    w->Form_Unload();
    EXPECT_EQ(player->calls.mid(0, 2),
              (QStringList{QStringLiteral("stop"), QStringLiteral("playlistClear")}));
    EXPECT_EQ(stored("Connection", "s_ip"), QStringLiteral("127.0.0.44"));
    EXPECT_EQ(stored("General", "s_saveonexit"), QStringLiteral("False"));
    EXPECT_EQ(stored("Screen", "s_screenwidth"), QStringLiteral("<missing>"));
}

TEST_F(OrvaneWindow, UnloadWithSaveOnExitWritesTheWindowAndViews)
{
    auto w = open();
    w->menu().saveexit->setChecked(true);
    w->menu().statbar->setChecked(false);
    w->Form_Unload();
    EXPECT_EQ(stored("General", "s_saveonexit"), QStringLiteral("True"));
    EXPECT_EQ(stored("General", "s_viewstatbar"), QStringLiteral("False"));
    EXPECT_EQ(stored("Screen", "s_screenwidth"), QStringLiteral("11475"));
}

TEST_F(OrvaneWindow, UnloadMovesAPendingRecordingToItsName)
{
    auto w = open();
    home.write(QStringLiteral("zotmpout.out"), "recorded");
    w->settings().s_vpath = home.path();
    w->state().Text9 = home.file(QStringLiteral("News 9-5-7.ts"));
    w->Form_Unload();
    EXPECT_EQ(home.read(QStringLiteral("News 9-5-7.ts")), QByteArray("recorded"));
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("zotmpout.out"))));
}

TEST_F(OrvaneWindow, UnloadGivesUpOnARecordingThatCannotBeMoved)
{
    auto w = open();
    home.write(QStringLiteral("zotmpout.out"), "recorded");
    w->settings().s_vpath = home.path();
    w->state().Text9 = home.file(QStringLiteral("no/such/folder/x.ts"));
    w->Form_Unload();
    EXPECT_FALSE(w->Timer4.isActive());
    EXPECT_EQ(home.read(QStringLiteral("zotmpout.out")), QByteArray("recorded"));
    EXPECT_LE(clock.slept, 5000);
}

TEST_F(OrvaneWindow, StatusBarAndMiniControlToggle)
{
    auto w = open();
    const int playerHeight = w->VLCPlugin1->height();
    w->menu().statbar->trigger();
    EXPECT_TRUE(w->statbarx->isHidden());
    EXPECT_EQ(w->VLCPlugin1->height(), playerHeight + 20); // 301 twips, in whole pixels
    w->menu().miniconter->trigger();
    EXPECT_FALSE(w->minicontrol->isHidden());
}

TEST_F(OrvaneWindow, ResetScreenRestoresTheDefaultSize)
{
    auto w = open();
    w->resize(500, 400);
    w->menu().resscr->trigger();
    EXPECT_EQ(w->windowTwips().width, 11475);
    EXPECT_EQ(w->windowTwips().height, 6960);
}

} // namespace

namespace {

TEST_F(OrvaneWindow, TwoClicksOnThePictureWithinASecondEndAlwaysOnTop)
{
    auto w = open();
    w->show();
    w->menu().onatop->trigger();
    ASSERT_TRUE(w->menu().onatop->isChecked());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QCursor::setPos(w->VLCPlugin1->mapToGlobal(QPoint(20, 20)));
    w->MouseClicked(); // the first click after the start never does
    EXPECT_TRUE(w->menu().onatop->isChecked());
    clock.time = clock.time.addSecs(3);
    w->MouseClicked();
    EXPECT_TRUE(w->menu().onatop->isChecked());
    clock.time = clock.time.addSecs(1);
    w->MouseClicked();
    EXPECT_FALSE(w->menu().onatop->isChecked());
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const QString before = w->state().clicktime;
    QCursor::setPos(w->TreeView2->mapToGlobal(QPoint(5, 5)));
    clock.time = clock.time.addSecs(5);
    w->MouseClicked();
    EXPECT_EQ(w->state().clicktime, before); // outside the picture
}

} // namespace
