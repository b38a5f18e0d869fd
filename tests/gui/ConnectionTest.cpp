// The connection check's dialog: at a first start and from File > Check Connection.
#include "../support/WindowTest.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class Connection : public WindowTest
{
protected:
    static QString resultIn(QDialog& dialog, int line)
    {
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("checkResult(%1)").arg(line));
        return label ? label->text() : QStringLiteral("(no line %1)").arg(line);
    }
    static void click(QDialog& dialog, const char* button)
    {
        auto* found = dialog.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_TRUE(found) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    static QLineEdit* field(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(QLatin1String(name));
    }
    // Lets the receiver answer until the check has finished.
    bool checked(QDialog& dialog)
    {
        auto* summary = dialog.findChild<QLabel*>(QStringLiteral("checkSummary"));
        return settleUntil([summary] {
            return summary->text().startsWith(QLatin1String("Every")) ||
                   summary->text().startsWith(QLatin1String("Some"));
        });
    }
    QStringList hostsContacted() const
    {
        QStringList hosts;
        for (const QString& line : transport.sent)
            if (line.startsWith(QLatin1String("ping ")))
                hosts << line.mid(5);
        for (const QByteArray& url : transport.urls)
            hosts << QString::fromLatin1(url.mid(url.indexOf('@') + 1).split(':').value(0));
        hosts.removeDuplicates();
        return hosts;
    }
};

TEST_F(Connection, AFirstStartAsksForTheReceiverAndContactsNothingUntilOneIsConfirmed)
{
    transport.setReply("version", "release 1.2.0");
    create();
    bool shown = false;
    whenDialogShows([&](QDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("checkconnection"));
        EXPECT_TRUE(field(dialog, "c_ip")->text().isEmpty()); // no factory address to try
        EXPECT_EQ(field(dialog, "c_user")->text(), QStringLiteral("root"));
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("checkButton"))->isEnabled());
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());
        QTest::keyClicks(field(dialog, "c_ip"), QStringLiteral("127.0.0.9"));
        field(dialog, "c_pass")->setText(QStringLiteral("dreambox"));
        settle(10);
        EXPECT_TRUE(transport.sent.isEmpty()); // typing is no confirmation
        EXPECT_EQ(transport.waiting(), 0);

        click(dialog, "checkButton");
        ASSERT_TRUE(checked(dialog));
        EXPECT_EQ(resultIn(dialog, 0), QStringLiteral("127.0.0.9 answers"));
        EXPECT_EQ(resultIn(dialog, 2), QStringLiteral("the receiver accepted the user name and password"));
        EXPECT_EQ(resultIn(dialog, 4), QStringLiteral("the FTP server accepted the login"));
        click(dialog, "saveButton");
    });
    ASSERT_TRUE(window->askForReceiverAtFirstStart());
    EXPECT_TRUE(shown);
    EXPECT_EQ(stored("Connection", "s_ip"), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(stored("Connection", "s_pass"), QStringLiteral("dreambox"));

    window->load();
    window->show();
    settle();
    // With no channel list yet, the window offers to download it (answered No here).
    EXPECT_EQ(dialogs.questions,
              QStringList{QStringLiteral("The channel list is empty. Download it from the receiver now?")});
    EXPECT_EQ(hostsContacted(), QStringList{QStringLiteral("127.0.0.9")});
}

TEST_F(Connection, CancelAtAFirstStartEndsTheProgramHavingContactedNothingAndWrittenNothing)
{
    create();
    whenDialogShows([this](QDialog& dialog) {
        QTest::keyClicks(field(dialog, "c_ip"), QStringLiteral("127.0.0.9"));
        click(dialog, "cancelButton");
    });
    EXPECT_FALSE(window->askForReceiverAtFirstStart());
    window.reset();
    settle(5);
    EXPECT_TRUE(transport.sent.isEmpty());
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("orvane.ini"))));
}

TEST_F(Connection, SettingsOfAnEarlierRunNeedNoQuestion)
{
    writeSettings();
    create();
    bool shown = false;
    whenDialogShows([&](QDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    EXPECT_TRUE(window->askForReceiverAtFirstStart());
    settle(5);
    EXPECT_FALSE(shown);
}

TEST_F(Connection, FromTheMenuARefusedLoginFailsWithItsHintTheOtherLinesRunAndSaveKeepsTheNewLogin)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kChannels);
    open();
    transport.sent.clear();
    transport.setReply("version", "<html>401</html>", 401);
    transport.probeResults[QStringLiteral("ftp root@127.0.0.9:21")] = {ProbeResult::Outcome::LoginRefused,
                                                                       {}};
    whenDialogShows([this](QDialog& dialog) {
        EXPECT_EQ(field(dialog, "c_ip")->text(), QStringLiteral("127.0.0.9"));
        EXPECT_EQ(field(dialog, "c_pass")->echoMode(), QLineEdit::Password);
        click(dialog, "checkButton");
        ASSERT_TRUE(checked(dialog));
        EXPECT_EQ(resultIn(dialog, 2),
                  QStringLiteral("the receiver refused the user name or password\n"
                                 "Type the user name and password that the receiver's web "
                                 "interface asks for."));
        EXPECT_EQ(resultIn(dialog, 3), QStringLiteral("port 31339 accepts a connection"));
        EXPECT_TRUE(resultIn(dialog, 4).startsWith(QLatin1String("the FTP server refused")));
        field(dialog, "c_pass")->setText(QStringLiteral("secret"));
        click(dialog, "saveButton");
    });
    action("checkconn")->trigger();
    EXPECT_EQ(action("checkconn")->text(), QStringLiteral("Check Connection…"));
    EXPECT_EQ(stored("Connection", "s_pass"), QStringLiteral("secret"));
    EXPECT_TRUE(dialogs.questions.isEmpty()); // the channel list is there
    // The window goes on with the new login.
    transport.urls.clear();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    ASSERT_FALSE(transport.urls.isEmpty());
    for (const QByteArray& url : std::as_const(transport.urls))
        EXPECT_TRUE(url.startsWith("http://root:secret@127.0.0.9")) << url.constData();
}

} // namespace
