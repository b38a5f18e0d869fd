#include "../support/WindowTest.h"
#include "core/settings/IniFile.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class Stream : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeSettings("[Output]\r\ns_vpath=" + home.path().toUtf8() +
                      "\r\ns_switchpath=" + home.path().toUtf8() + "\r\n");
        home.write(QStringLiteral("channels.txt"), kChannels);
        transport.setReply("cgi-bin/getPMT",
                           kMap + "<CA_system_ID>1800</CA_system_ID><CA_system_ID>0604</CA_system_ID>");
    }
    void playDemoTv()
    {
        open();
        activate(QStringLiteral("Demo TV 1"));
        settle();
        ASSERT_FALSE(player.address.isEmpty());
    }
    static QString field(QDialog& dialog, const char* name)
    {
        if (auto* line = dialog.findChild<QLineEdit*>(QLatin1String(name)))
            return line->text();
        return dialog.findChild<QPlainTextEdit*>(QLatin1String(name))->toPlainText();
    }
};

TEST_F(Stream, TheInformationDialogShowsTheStreamAndStoresCorrectedPids)
{
    playDemoTv();
    QStringList seen;
    whenDialogShows([&seen](QDialog& dialog) {
        for (const char* name : {"Text7", "Text8", "Text9", "Text10", "Text11", "Text1", "Text2", "Text3"})
            seen << field(dialog, name);
        dialog.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("0066"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command2")),
                          Qt::LeftButton); // Store
    });
    press(QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("Demo TV 1"), QStringLiteral("1:0:1:83:437:1:c00000:0:0:0:"),
                           QStringLiteral("0066:0067"), QStringLiteral("1800:Nagra, 0604:Irdeto"),
                           QStringLiteral("http://root:****@127.0.0.9:31339/0,0064,00a1,0066,0067,0068,00a1"),
                           QStringLiteral("00a1"), QStringLiteral("0067"), QStringLiteral("0064")}));
    // The next poll plays the soundtrack stored.
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_EQ(text("sbx4"), QStringLiteral("APID:0066"));
    window->close();
    EXPECT_TRUE(
        home.read(QStringLiteral("channels.txt"))
            .contains(
                "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;0064;00a1;0066;00a1;0068;1800:0604:"));
}

TEST_F(Stream, CloseStoresNothing)
{
    playDemoTv();
    whenDialogShows([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("0066"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    press(QKeySequence(QStringLiteral("Ctrl+D")));
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_EQ(text("sbx4"), QStringLiteral("APID:0067"));
}

TEST_F(Stream, SaveAsPlsWritesAPlaylistAndCancelWritesNothing)
{
    playDemoTv();
    press(QKeySequence(QStringLiteral("Ctrl+V"))); // cancelled: the fake answers nothing
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.pls")}).isEmpty());
    dialogs.fileNames.push_back(home.file(QStringLiteral("tv.pls")));
    press(QKeySequence(QStringLiteral("Ctrl+V")));
    const IniFile playlist(home.file(QStringLiteral("tv.pls")));
    EXPECT_EQ(playlist.value(QStringLiteral("playlist"), QStringLiteral("File1")),
              QStringLiteral("http://127.0.0.9:31339/0,0064,00a1,0066,0067,0068,00a1"));
    EXPECT_EQ(playlist.value(QStringLiteral("playlist"), QStringLiteral("Title1")),
              QStringLiteral("Demo TV 1"));
}

TEST_F(Stream, OpenWithMpcStartsTheProgramOnTheStream)
{
    home.write(QStringLiteral("mpc player"), "#!/bin/sh\n");
    setSetting("Misc", "s_mpcpath", home.file(QStringLiteral("mpc player")));
    playDemoTv();
    ASSERT_TRUE(action("mmpc")->isVisible());
    press(QKeySequence(QStringLiteral("Shift+Ctrl+F12")));
    EXPECT_EQ(launcher.started,
              QStringList{home.file(QStringLiteral("mpc player")) +
                          QStringLiteral(" http://127.0.0.9:31339/0,0064,00a1,0066,0067,0068,00a1")});
    launcher.works = false;
    press(QKeySequence(QStringLiteral("Shift+Ctrl+F12")));
    EXPECT_TRUE(dialogs.messages.last().contains(QLatin1String("could not be started")));
}

TEST_F(Stream, TheProposedPlaylistNameIsABareFileName)
{
    home.write(QStringLiteral("channels.txt"),
               kChannels + "%%%Odd\r\n1:0:1:85:437:1:c00000:0:0:0:;../../x/News;DemoNet;192;;;;;;\r\n");
    open();
    activate(QStringLiteral("../../x/News"));
    settle();
    press(QKeySequence(QStringLiteral("Ctrl+V")));
    EXPECT_EQ(dialogs.proposedNames, QStringList{QStringLiteral(".._.._x_News.pls")});
}

TEST_F(Stream, AFileOfTheDiskGoesToTheExternalPlayerInAPrivatePlaylistNeverOnItsCommandLine)
{
    home.write(QStringLiteral("mpc player"), "#!/bin/sh\n");
    setSetting("Misc", "s_mpcpath", home.file(QStringLiteral("mpc player")));
    open();
    activate(QStringLiteral("News")); // a recording, played over FTP with the login
    settle();
    ASSERT_TRUE(player.address.startsWith(QLatin1String("ftp://root:dreambox@")));
    press(QKeySequence(QStringLiteral("Shift+Ctrl+F12")));
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_FALSE(launcher.started.front().contains(QLatin1String("dreambox")));
    const QString playlist = launcher.started.front().section(u' ', -1);
    EXPECT_EQ(iniValue(playlist, "playlist", "File1"), player.address);
    EXPECT_EQ(iniValue(playlist, "playlist", "Title1"), QStringLiteral("News"));
    EXPECT_EQ(QFile::permissions(playlist) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(
        QFile::permissions(QFileInfo(playlist).path()) & (QFileDevice::ReadOther | QFileDevice::ExeOther), 0);
    window.reset(); // Orvane exits
    EXPECT_FALSE(QFile::exists(playlist));
}

TEST_F(Stream, StoreWorksForAChannelWithoutAName)
{
    home.write(QStringLiteral("channels.txt"),
               "%%%Odd\r\n1:0:1:86:437:1:c00000:0:0:0:;;DemoNet;192;;;;;;\r\n");
    open();
    activate(QString());
    settle();
    ASSERT_FALSE(player.address.isEmpty());
    whenDialogShows([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("0066"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command2")),
                          Qt::LeftButton); // Store
    });
    press(QKeySequence(QStringLiteral("Ctrl+D")));
    window->close();
    EXPECT_TRUE(home.read(QStringLiteral("channels.txt"))
                    .contains("1:0:1:86:437:1:c00000:0:0:0:;;DemoNet;192;0064;00a1;0066;"))
        << home.read(QStringLiteral("channels.txt")).constData();
}

TEST_F(Stream, AnOutputRestartsThePlayerWithThePresetAndObeysSwitchRequests)
{
    playDemoTv();
    action("upreset(2)")->trigger();
    EXPECT_TRUE(action("upreset(2)")->isChecked());
    EXPECT_FALSE(action("upreset(0)")->isChecked());
    press(QKeySequence(QStringLiteral("Ctrl+Z"))); // Start Output
    EXPECT_FALSE(action("strstart")->isEnabled());
    EXPECT_TRUE(action("strstop")->isEnabled());
    EXPECT_FALSE(action("desktop")->isEnabled());
    settle();
    EXPECT_TRUE(player.options.front().startsWith(
        QLatin1String(":sout=#duplicate{dst=display,dst=std{access=file,mux=ps,url=")));
    EXPECT_TRUE(player.options.front().contains(home.file(QStringLiteral("zotmpout.out"))));

    // An outside program asks for node 5 (the separator counts; it is Demo TV 2).
    home.write(QStringLiteral("zotmpout.out"), "recorded");
    IniFile(home.file(QStringLiteral("switch.me")))
        .setValue(QStringLiteral("Switch"), QStringLiteral("index"), QStringLiteral("4"));
    auto* watcher = find<QTimer>("Timer3");
    watcher->setInterval(1);
    find<QTimer>("outputWait")->setInterval(1);
    ASSERT_TRUE(settleUntil([this] { return transport.sent.last().contains(QLatin1String("zapTo")); }));
    home.write(QStringLiteral("zotmpout.out"), "recorded on"); // the new channel is written at once
    settle();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("switch.me"))));
    EXPECT_TRUE(transport.sent.filter(QStringLiteral("zapTo"))
                    .last()
                    .endsWith(QLatin1String("1:0:1:84:437:1:c00000:0:0:0:")));
    EXPECT_EQ(home.read(QStringLiteral("Demo TV 1 9-5-7.mpg")),
              QByteArray("recorded")); // named before the zap
    EXPECT_TRUE(player.writing);       // and the new channel is recorded on

    press(QKeySequence(QStringLiteral("Ctrl+X"))); // Stop Output
    settle();
    EXPECT_TRUE(action("strstart")->isEnabled());
    EXPECT_FALSE(player.options.front().startsWith(QLatin1String(":sout")));
}

} // namespace
