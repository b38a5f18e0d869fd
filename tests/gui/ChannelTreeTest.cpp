#include "main/Orvane.h"

#include "../support/WindowTest.h"
#include "channels/getchans.h"
#include "main/Panels.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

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
    std::unique_ptr<Orvane> open()
    {
        home.write(QStringLiteral("orvane.ini"), "[Connection]\r\ns_ip=127.0.0.51\r\ns_pass=pw\r\n");
        return WindowTest::open();
    }
};

TEST_F(ChannelTreeWindow, LoadsTheChannelListIntoTheTree)
{
    home.write(QStringLiteral("channels.txt"), kFile);
    auto w = open();
    ChannelTree& tree = w->tree();
    ASSERT_EQ(tree.count(), 7);
    EXPECT_EQ(w->state().Text2, QStringLiteral("6"));
    EXPECT_EQ(ChannelTree::key(tree.at(0)), QStringLiteral("000001KFavourites"));
    EXPECT_EQ(ChannelTree::key(tree.at(2)), QStringLiteral("000002K1:0:1:83:437:1:c00000:0:0:0:"));
    EXPECT_EQ(ChannelTree::key(tree.at(6)), QStringLiteral("000005FDreambox"));
    EXPECT_EQ(tree.at(6)->text(0), QStringLiteral("Dreambox"));
    EXPECT_EQ(w->TreeView2->topLevelItemCount(), 3);
    EXPECT_EQ(w->TreeView2->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(ChannelTree::image(tree.at(1)), 0);
    EXPECT_TRUE(tree.at(1)->font(0).bold());
    EXPECT_EQ(ChannelTree::image(tree.at(3)), 5);
    EXPECT_EQ(ChannelTree::image(tree.at(5)), 6);
    EXPECT_EQ(ChannelTree::image(tree.at(6)), 9);
    EXPECT_EQ(tree.at(2)->background(0).color(), QColor(237, 242, 249));
    EXPECT_EQ(tree.at(0)->background(0).color(), QColor(237, 242, 243));
    EXPECT_EQ(w->ListView1.size(), 4);
    EXPECT_TRUE(w->TreeView2->isEnabled());
    EXPECT_TRUE(player->autoLoop);
    EXPECT_EQ(w->sbx[7]->text(), QStringLiteral("NETWORK OK"));
    EXPECT_EQ(pinger.pinged.size(), 2);
}

TEST_F(ChannelTreeWindow, NoChannelListLeavesTheTreeEmptyAndIsNotWrittenAtExit)
{
    auto w = open();
    EXPECT_EQ(w->tree().count(), 0);
    EXPECT_FALSE(w->TreeView2->isEnabled());
    EXPECT_TRUE(pinger.pinged.isEmpty());
    w->Form_Unload();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("channels.txt"))));
}

TEST_F(ChannelTreeWindow, AnUnreachableOrOfflineReceiverStillLoadsTheTree)
{
    home.write(QStringLiteral("channels.txt"), kFile);
    pinger.status = 11010;
    pinger.isOffline = true;
    auto w = open();
    EXPECT_EQ(w->tree().count(), 7);
    EXPECT_EQ(w->sbx[7]->text(), QStringLiteral("NETWORK ERROR"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(QLatin1String("You are currently Working Offline")));
}

TEST_F(ChannelTreeWindow, SavesTheTreeWithItsPidsAtExit)
{
    home.write(QStringLiteral("channels.txt"), kFile);
    auto w = open();
    w->tree().add(w->tree().at(6), QStringLiteral("000006F/hdd"), QStringLiteral("hdd"), 7); // never saved
    ChannelRow& row = w->ListView1[QStringLiteral("000002K1:0:1:83:437:1:c00000:0:0:0:")];
    row[ChannelRow::Pmt] = QStringLiteral("0064");
    row[ChannelRow::APid] = QStringLiteral("0066");
    w->Form_Unload();
    QByteArray expected = kFile;
    expected.replace("Demo TV 1;DemoNet;192;;;;;;", "Demo TV 1;DemoNet;192;0064;;0066;;;");
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), expected);
}

TEST_F(ChannelTreeWindow, ChannelUpAndDownStayWithinTheBouquet)
{
    home.write(QStringLiteral("channels.txt"), kFile);
    auto w = open();
    ChannelTree& tree = w->tree();
    w->settings().Text1 = ChannelTree::key(tree.at(2));
    w->TreeView2->setCurrentItem(tree.at(2));
    w->mcplus_Click();
    EXPECT_EQ(w->TreeView2->currentItem(), tree.at(3));
    EXPECT_EQ(w->settings().Text1, ChannelTree::key(tree.at(3))); // zapped
    w->mcmin_Click();
    EXPECT_EQ(w->TreeView2->currentItem(), tree.at(2));
    EXPECT_EQ(fetcher.requested.filter(QStringLiteral("zapTo")).size(), 2);

    w->menu().mchanup->trigger();
    EXPECT_EQ(w->TreeView2->currentItem(), tree.at(1));
    w->menu().mchanup->trigger(); // the first of its bouquet: stays, and is zapped again
    EXPECT_EQ(w->TreeView2->currentItem(), tree.at(1));
    w->settings().Text1 = QStringLiteral("000099Knothing");
    w->menu().mchandown->trigger();
    EXPECT_EQ(w->TreeView2->currentItem(), tree.at(1));
}

TEST_F(ChannelTreeWindow, TheChannelColumnSlidesOutAndBack)
{
    auto w = open();
    w->Label7->onClick(); // the close mark of the column
    EXPECT_FALSE(w->menu().chanlist->isChecked());
    EXPECT_TRUE(w->tmrTween.isActive());
    int ticks = 0;
    while (w->tmrTween.isActive() && ticks < 100) {
        w->tmrTween_Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 42);
    EXPECT_EQ(w->ccont->x(), -3555 / 15);
    EXPECT_EQ(w->ccont->width(), 0);
    EXPECT_EQ(w->epgframe->height(), 0);
    EXPECT_EQ(w->VLCPlugin1->x(), -2);

    w->menu().chanlist->trigger();
    EXPECT_EQ(w->ccont->width(), 3555 / 15);
    while (w->tmrTween.isActive())
        w->tmrTween_Timer();
    EXPECT_EQ(w->ccont->x(), -1);
    EXPECT_EQ(w->VLCPlugin1->x(), 235);
}

class Dialog : public ::testing::Test
{
protected:
    FakeFetcher fetcher;
    FakePinger pinger;
    FakePrompts prompts;
    TempHome home;
    const QString login = QStringLiteral("http://root:pw@127.0.0.52:80/");

    std::unique_ptr<getchans> open()
    {
        return std::make_unique<getchans>(getchans::Connection{fetcher, pinger, prompts, login,
                                                               QStringLiteral("80"), false,
                                                               home.file(QStringLiteral("channels.txt"))},
                                          QStringLiteral("Update Channels"));
    }
};

TEST_F(Dialog, AnUnreachableReceiverShowsTheProblemAndWritesNothing)
{
    pinger.status = 11010;
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Update Channels"));
    dialog->Command1->click();
    EXPECT_EQ(prompts.messages,
              QStringList{
                  QStringLiteral("There was a problem connecting to your box, please check your settings")});
    EXPECT_TRUE(fetcher.requested.isEmpty());
    EXPECT_TRUE(dialog->Command1->isEnabled());
    EXPECT_TRUE(dialog->ProgressBar1->isHidden());
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("channels.txt"))));
}

TEST_F(Dialog, DownloadsAndFinishes)
{
    fetcher.replies[login + QStringLiteral("cgi-bin/getServices?ref=4097:7:0:6:0:0:0:0:0:0:")] =
        "b;Bouquet\n";
    fetcher.replies[login + QStringLiteral("cgi-bin/getServices?ref=b")] = "s;Service;P;192\n";
    auto dialog = open();
    dialog->Command1->click();
    EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Finished"));
    EXPECT_FALSE(dialog->Command1->isEnabled());
    EXPECT_TRUE(dialog->Command2->isEnabled());
    EXPECT_EQ(dialog->ProgressBar1->maximum(), 3);
    EXPECT_EQ(dialog->ProgressBar1->value(), 3);
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")),
              QByteArray("%%%Bouquet\r\ns;Service;P;192;;;;;;\r\n"));
}

TEST_F(Dialog, EverythingRunsToFourSteps)
{
    auto dialog = open();
    dialog->Option2->setChecked(true);
    dialog->Command1->click();
    EXPECT_EQ(dialog->ProgressBar1->maximum(), 4);
    EXPECT_EQ(dialog->ProgressBar1->value(), 4);
    EXPECT_EQ(fetcher.requested.size(), 5);
}

} // namespace

namespace {

TEST_F(ChannelTreeWindow, UpdateChannelsDownloadsAndReloadsTheTree)
{
    home.write(QStringLiteral("channels.txt"), kFile);
    auto w = open();
    const QString login = QStringLiteral("http://root:pw@127.0.0.51:80/cgi-bin/getServices?ref=");
    fetcher.replies[login + QStringLiteral("4097:7:0:6:0:0:0:0:0:0:")] = "b;New Bouquet\n";
    fetcher.replies[login + QStringLiteral("b")] = "s;New Service;P;192\n";
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<getchans*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Update Channels"));
        dialog->Command1->click();
        dialog->Command2->click();
    });
    w->menu().updatechannels->trigger();
    ASSERT_EQ(w->tree().count(), 3);
    EXPECT_EQ(w->tree().at(1)->text(0), QStringLiteral("New Service"));
    EXPECT_EQ(w->state().Text2, QStringLiteral("2"));
    EXPECT_EQ(w->ListView1.size(), 1);
}

} // namespace
