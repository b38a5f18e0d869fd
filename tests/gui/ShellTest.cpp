// The shell: the language file, the preferences, the About box, the User menu and the keys.
#include "../support/WindowTest.h"
#include "core/box/PingStatus.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/texts/LanguageFile.h"
#include "core/texts/WindowTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

class Shell : public WindowTest
{
protected:
    void useGermanFile()
    {
        QFile german(QStringLiteral(SOURCE_DATA "/languages/de/language.ini"));
        ASSERT_TRUE(german.open(QIODevice::ReadOnly));
        home.write(QStringLiteral("language.ini"), german.readAll());
    }

    // The setting as orvane.ini holds it.
    QString storedSetting(const char* key) const
    {
        const SettingRow* row = settingRow(QLatin1String(key));
        EXPECT_TRUE(row) << key;
        return row ? IniFile(home.file(QStringLiteral("orvane.ini"))).value(row->section, row->key)
                   : QString();
    }

    static QString captionOf(const QObject* control)
    {
        if (auto* menu = qobject_cast<const QMenu*>(control))
            return menu->title();
        if (auto* action = qobject_cast<const QAction*>(control))
            return action->text();
        if (auto* label = qobject_cast<const QLabel*>(control))
            return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->text();
        if (auto* frame = qobject_cast<const QGroupBox*>(control))
            return frame->title();
        if (auto* field = qobject_cast<const QLineEdit*>(control))
            return field->placeholderText();
        return QStringLiteral("<no caption>");
    }

    // Every control the language file names in this window is there once and shows its text.
    void expectTranslated(QWidget& window, TextWindow which) const
    {
        static const QRegularExpression listEntry(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
        const Translations texts = translationsOf(home.file(QStringLiteral("language.ini")), which);
        ASSERT_EQ(int(texts.size()), int(textTargets(which).size()));
        for (const auto& [control, text] : texts) {
            const QRegularExpressionMatch entry = listEntry.match(control);
            if (control.startsWith(QLatin1String("transt(")))
                continue; // status texts: shown as the window works
            if (control == window.objectName()) {
                EXPECT_EQ(window.windowTitle(), text);
                continue;
            }
            if (entry.hasMatch() && !window.findChild<QObject*>(control)) { // not a control's own name
                auto* list = window.findChild<QComboBox*>(entry.captured(1));
                ASSERT_TRUE(list) << control.toStdString();
                EXPECT_EQ(list->itemText(entry.captured(2).toInt()), text);
                continue;
            }
            const QList<QObject*> found = window.findChildren<QObject*>(control);
            ASSERT_EQ(found.size(), 1) << control.toStdString();
            EXPECT_EQ(captionOf(found.front()), text) << control.toStdString();
        }
    }

    QString aboutText()
    {
        QString shown;
        whenDialogShows([&](QDialog& dialog) {
            auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("oversion"));
            EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Box Info    : ..."))); // open at once
            EXPECT_TRUE(
                settleUntil([text] { return !text->toPlainText().contains(QStringLiteral(": ...")); }));
            shown = dialog.windowTitle() + u'|' + text->toPlainText();
            dialog.close();
        });
        action("mabout")->trigger();
        return shown;
    }
};

TEST_F(Shell, TheGermanFileTranslatesEveryWindow)
{
    useGermanFile();
    transport.setReply("version", "release 1.2.0");
    writeSettings("[Misc]\r\ns_cone=0\r\n");
    home.write(QStringLiteral("channels.txt"), kChannels);
    open();
    expectTranslated(*window, TextWindow::Main);
    EXPECT_EQ(action("ucomm(0)")->text(), QStringLiteral("Shutdown Box")); // from the settings, untouched
    EXPECT_EQ(action("upreset(0)")->text(), QStringLiteral("MPEG TS (.ts)"));
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_EQ(text("Label9"), QStringLiteral("Sender wird umgeschaltet")); // a status text, on the cover

    whenDialogShows([this](QDialog& dialog) {
        expectTranslated(dialog, TextWindow::Stream);
        dialog.reject();
    });
    press(QKeySequence(QStringLiteral("Ctrl+D")));
    whenDialogShows([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Einstellungen"));
        expectTranslated(dialog, TextWindow::Preferences);
        dialog.reject();
    });
    press(QKeySequence(QStringLiteral("Ctrl+P")));
    whenDialogShows([this](QDialog& dialog) {
        expectTranslated(dialog, TextWindow::Channels);
        dialog.reject();
    });
    press(QKeySequence(QStringLiteral("Ctrl+U")));
    whenDialogShows([this](QDialog& dialog) {
        expectTranslated(dialog, TextWindow::Connection);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verbindung prüfen"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("c_ip"))->text(), QStringLiteral("127.0.0.9"));
        // The button and the summary speak the file's language while the check runs and after.
        auto* check = dialog.findChild<QAbstractButton*>(QStringLiteral("checkButton"));
        auto* summary = dialog.findChild<QLabel*>(QStringLiteral("checkSummary"));
        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_EQ(check->text(), QStringLiteral("Anhalten"));
        EXPECT_EQ(summary->text(), QStringLiteral("Wird geprüft…"));
        EXPECT_TRUE(settleUntil([summary] {
            return summary->text() ==
                   QStringLiteral("Alle Prüfungen bestanden: Orvane erreicht den Empfänger.");
        })) << summary->text().toStdString();
        EXPECT_EQ(check->text(), QStringLiteral("Prüfen"));
        dialog.reject();
    });
    action("checkconn")->trigger();
    EXPECT_TRUE(aboutText().startsWith(QStringLiteral("  Über|")));
}

TEST_F(Shell, AGapOrAnEarlyEndMarkerLeavesTheLaterTextsEnglish)
{
    const std::pair<QByteArray, int> files[] = {
        {"[main]\r\nl0001=Datei\r\nl0002=Beenden\r\nl0003=Speichern\r\nl0004=Ansicht\r\nl0005=Senderliste\r\n"
         "l0007=Mini\r\nl0020=Nichts\r\n",
         5},
        {"[main]\r\nl0001=Datei\r\nl0002=Beenden\r\nl0003=end-of-trans\r\nl0004=Ansicht\r\n", 2},
    };
    const char* entries[] = {"file", "mexit", "saveexit", "view", "chanlist", "statbar", "miniconter"};
    const char* english[] = {"File",
                             "Exit",
                             "Save Settings on Exit",
                             "View",
                             "Show Channel List",
                             "Show Status Bar",
                             "Show Mini Control"};
    for (const auto& [file, translated] : files) {
        home.write(QStringLiteral("language.ini"), file);
        open();
        for (int i = 0; i < 7; ++i) {
            const QString shown = captionOf(window->findChild<QObject*>(QLatin1String(entries[i])));
            if (i < translated)
                EXPECT_NE(shown, QLatin1String(english[i])) << entries[i];
            else
                EXPECT_EQ(shown, QLatin1String(english[i])) << entries[i];
        }
        EXPECT_EQ(text("Label9"), QStringLiteral("No Stream Output"));
    }
}

TEST_F(Shell, PreferencesOkSavesAndUpdatesTheMenusAndCancelChangesNothing)
{
    writeSettings("[User]\r\ns_ulab(3)=-\r\ns_ucomm(3)=cgi-bin/admin?command=standby\r\n");
    setSetting("General", "s_viewonatop", QStringLiteral("True"));
    open();
    ASSERT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    const QByteArray before = home.read(QStringLiteral("orvane.ini"));
    whenDialogShows([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("p_ip"))->setText(QStringLiteral("10.0.0.1"));
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    press(QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(home.read(QStringLiteral("orvane.ini")), before);

    dialogs.folders.push_back(QStringLiteral("/media/recordings"));
    whenDialogShows([this](QDialog& dialog) {
        EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint); // the dialog is not hidden
        const auto edit = [&dialog](const char* name) {
            return dialog.findChild<QLineEdit*>(QLatin1String(name));
        };
        const auto type = [&edit](const char* name, const char* text) {
            edit(name)->selectAll();
            QTest::keyClick(edit(name), Qt::Key_Backspace);
            QTest::keyClicks(edit(name), QLatin1String(text));
        };
        EXPECT_EQ(edit("p_ulab(3)")->text(), QString());
        EXPECT_EQ(edit("p_ucomm(3)")->text(), QString());
        EXPECT_EQ(edit("p_pass")->echoMode(), QLineEdit::Password);
        type("p_ip", "10.0.0.1");
        type("p_ulab(0)", "");
        type("p_plab(2)", "");
        type("p_port", "video");
        EXPECT_TRUE(edit("p_port")->property("unusable").toBool());
        EXPECT_FALSE(edit("p_port")->toolTip().isEmpty());
        EXPECT_FALSE(edit("p_port2")->property("unusable").toBool());
        type("p_cone", "soon");
        EXPECT_TRUE(edit("p_cone")->property("unusable").toBool());
        auto* startPlay = dialog.findChild<QComboBox*>(QStringLiteral("p_startplay"));
        startPlay->setFocus();
        QTest::keyClick(startPlay, Qt::Key_Up);
        EXPECT_EQ(startPlay->currentText(), QStringLiteral("Nothing"));
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        EXPECT_EQ(edit("p_vpath")->text(), QStringLiteral("/media/recordings"));
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    press(QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint); // on top again

    EXPECT_EQ(storedSetting("s_ip"), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(storedSetting("s_port"), QStringLiteral("video")); // kept as typed
    EXPECT_EQ(storedSetting("s_cone"), QStringLiteral("soon"));
    EXPECT_EQ(storedSetting("s_startplay"), QStringLiteral("0"));
    EXPECT_EQ(storedSetting("s_vpath"), QStringLiteral("/media/recordings"));
    EXPECT_EQ(storedSetting("s_ulab(0)"), QStringLiteral("Shutdown Box"));
    EXPECT_EQ(storedSetting("s_ucomm(0)"), QStringLiteral("cgi-bin/admin?command=shutdown"));
    EXPECT_EQ(storedSetting("s_ulab(3)"), QStringLiteral("-"));
    EXPECT_EQ(storedSetting("s_plab(2)"), QString());
    EXPECT_EQ(storedSetting("s_pstring(2)"), defaultPresetStrings()[2]);
    EXPECT_FALSE(action("upreset(2)")->isVisible());
    EXPECT_TRUE(action("upreset(1)")->isVisible());
    EXPECT_FALSE(action("ucomm(3)")->isVisible());

    // What cannot be used does no harm: the receiver is asked at the new address.
    home.write(QStringLiteral("channels.txt"), kChannels);
    transport.sent.clear();
    open();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_TRUE(transport.sent.contains(QStringLiteral("ping 10.0.0.1")));
}

TEST_F(Shell, Enigma2ChosenInThePreferencesIsSpokenFromTheNextRequestOn)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kChannels);
    open();
    whenDialogShows([](QDialog& dialog) {
        auto* family = dialog.findChild<QComboBox*>(QStringLiteral("p_boxtype"));
        EXPECT_EQ(family->currentText(), QStringLiteral("Enigma1"));
        family->setFocus();
        QTest::keyClick(family, Qt::Key_Down);
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    press(QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(storedSetting("s_boxtype"), QStringLiteral("enigma2"));

    transport.sent.clear();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_EQ(
        transport.sent.mid(2, 3),
        (QStringList{QStringLiteral("GET web/deviceinfo"), QStringLiteral("POST web/powerstate newstate=4"),
                     QStringLiteral("POST web/zap sRef=1:0:1:83:437:1:c00000:0:0:0:")}));

    // The factory User entry that shuts the receiver down lets go of its stream first.
    player.calls.clear();
    transport.sent.clear();
    press(QKeySequence(QStringLiteral("Ctrl+F1")));
    settle(5);
    EXPECT_EQ(transport.sent.last(), QStringLiteral("POST web/powerstate newstate=1"));
    EXPECT_EQ(player.calls, QStringList{QStringLiteral("stop")});
}

TEST_F(Shell, PreferencesOkKeepsAChannelSwitchMadeWhileItWasOpen)
{
    home.write(QStringLiteral("channels.txt"), kChannels);
    open();
    activate(QStringLiteral("Demo TV 1"));
    settle();
    whenDialogShows([this](QDialog& dialog) {
        // A switch made while the dialog is open, as a switch request obeyed during a recording.
        activate(QStringLiteral("Demo TV 2"));
        settle();
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    press(QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(storedSetting("s_lastplayed"), QStringLiteral("000003K1:0:1:84:437:1:c00000:0:0:0:"));
}

TEST_F(Shell, AboutTellsTheReceiversVersionOrUnknownAndTheCredits)
{
    writeSettings();
    open();
    transport.pingStatus = PingStatus::TimedOut;
    EXPECT_EQ(aboutText(),
              QStringLiteral("  About|Orvane\n---------\nVersion     : 0.1.3\nAuthor      : Pelmar\n"
                             "VLC Version : 3.0.0 Fake\nBox Info    : unknown\n\n"
                             "Language    : N/A\nAuthor      : N/A"));
    EXPECT_FALSE(transport.sent.contains(QStringLiteral("GET version")));

    transport.pingStatus = PingStatus::Success;
    transport.setReply("version", "release 1.2.0, 17.12.2005");
    home.write(QStringLiteral("language.ini"), "[credits]\r\nl0001=Deutsch\r\n");
    EXPECT_TRUE(aboutText().endsWith(QStringLiteral("Box Info    : release 1.2.0, 17.12.2005\n\n"
                                                    "Language    : Deutsch\nAuthor      : N/A")));
}

TEST_F(Shell, UserEntriesAreHiddenOrSentOnceTheReceiverAnswers)
{
    writeSettings("[User]\r\ns_ulab(1)=-\r\ns_ucomm(1)=cgi-bin/admin?command=restart\r\n");
    open();
    EXPECT_FALSE(action("ucomm(1)")->isVisible());
    transport.sent.clear();
    press(QKeySequence(QStringLiteral("Ctrl+F2")));
    settle(5);
    EXPECT_TRUE(transport.sent.isEmpty());

    press(QKeySequence(QStringLiteral("Ctrl+F1")));
    settle(5);
    EXPECT_EQ(transport.sent, (QStringList{QStringLiteral("ping 127.0.0.9"), QStringLiteral("ping 127.0.0.9"),
                                           QStringLiteral("GET cgi-bin/admin?command=shutdown")}));
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK OK"));

    transport.sent.clear();
    transport.pingStatus = PingStatus::TimedOut;
    action("ucomm(2)")->trigger();
    settle(5);
    EXPECT_EQ(transport.sent.size(), 2);
    EXPECT_EQ(text("sbx7"), QStringLiteral("NETWORK ERROR"));

    transport.pingStatus = PingStatus::Success;
    transport.setReply("cgi-bin/ResetCam", "", 404);
    action("ucomm(2)")->trigger();
    settle(5);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().startsWith(QStringLiteral("\"Reset Cam (Gemini)\" failed")));
}

TEST_F(Shell, AUserCommandsFailureShowsAfterTheAnswersAndAZapDropsACommandStillOut)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kChannels);
    open();
    // The box opens once the receiver's answers have been handed over, not while they are.
    transport.setReply("cgi-bin/admin?command=shutdown", "", 500);
    action("ucomm(0)")->trigger();
    transport.answerAll();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    settle(5);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(QLatin1String("HTTP status 500")));

    // A command still out when the user zaps is dropped: the zap does not wait behind it.
    transport.sent.clear();
    action("ucomm(1)")->trigger();
    transport.answerNext(); // the pings; the request is out
    transport.answerNext();
    ASSERT_EQ(transport.waiting(), 1);
    activate(QStringLiteral("Demo TV 1"));
    settle();
    EXPECT_TRUE(transport.sent.filter(QStringLiteral("admin?command=restart")).isEmpty());
    EXPECT_FALSE(transport.sent.filter(QStringLiteral("zapTo")).isEmpty());
    EXPECT_EQ(dialogs.messages.size(), 1); // dropped, not failed
}

TEST_F(Shell, WallpaperModeRestartsThePlayerEachTimeAndSaysItIsNotAvailableHere)
{
    writeSettings();
    home.write(QStringLiteral("channels.txt"), kChannels);
    open();
    EXPECT_FALSE(action("desktop")->toolTip().isEmpty());
    activate(QStringLiteral("Demo TV 1"));
    settle();
    const std::pair<const char*, const char*> turns[] = {
        {"Setting Desktop Wallpaper", ":directx-wallpaper"},
        {"Removing Desktop Wallpaper", ":no-directx-wallpaper"}};
    for (const auto& [cover, option] : turns) {
        player.calls.clear();
        press(QKeySequence(QStringLiteral("Ctrl+W")));
        EXPECT_TRUE(text("Label9").startsWith(QLatin1String(cover))) << text("Label9").toStdString();
        EXPECT_TRUE(text("Label9").contains(QStringLiteral("not available")));
        settle();
        EXPECT_TRUE(player.calls.contains(QStringLiteral("clear")));
        EXPECT_TRUE(player.options.contains(QLatin1String(option)))
            << player.options.join(u' ').toStdString();
    }
}

// Each shortcut triggers its entry, and only while the entry is enabled and visible.
TEST_F(Shell, EachShortcutActsOnlyWhileItsEntryIsEnabledAndVisible)
{
    const std::pair<const char*, const char*> keys[] = {
        {"Ctrl+E", "mexit"},          {"Ctrl+C", "chanlist"},     {"Ctrl+B", "statbar"},
        {"Ctrl+M", "miniconter"},     {"Ctrl+O", "epgover"},      {"Ctrl+A", "msmedia"},
        {"Ctrl+W", "desktop"},        {"Ctrl+T", "onatop"},       {"Ctrl+R", "resscr"},
        {"Ctrl+U", "updatechannels"}, {"Ctrl+P", "prefs"},        {"Ctrl+L", "togglesoundtrack"},
        {"Ctrl+H", "togglesubs"},     {"Shift+Ins", "mvolup"},    {"Ctrl+Ins", "mvoldown"},
        {"Ctrl+D", "streamdata"},     {"Ctrl+S", "snapshot"},     {"Ctrl+V", "savepls"},
        {"Shift+Ctrl+F12", "mmpc"},   {"Ctrl+Z", "strstart"},     {"Ctrl+X", "strstop"},
        {"Ctrl+N", "mplaypause"},     {"Ctrl+J", "mback"},        {"Ctrl+K", "mforward"},
        {"Del", "mchanup"},           {"Shift+Del", "mchandown"}, {"Ctrl+F", "mfullscreen"},
        {"Ctrl+F1", "ucomm(0)"},      {"Ctrl+F2", "ucomm(1)"},    {"Ctrl+F3", "ucomm(2)"},
        {"Ctrl+F4", "ucomm(3)"},      {"Ctrl+F5", "ucomm(4)"},
    };
    open();
    // At design time these entries are disabled: their keys do nothing.
    for (const char* name : {"streamdata", "snapshot", "savepls", "mmpc", "strstart", "strstop", "mplaypause",
                             "mback", "mforward", "desktop"})
        EXPECT_FALSE(action(name)->isEnabled() && action(name)->isVisible()) << name;

    for (const auto& [key, name] : keys) {
        QAction* entry = action(name);
        ASSERT_TRUE(entry);
        entry->disconnect(); // count the triggers only, without opening dialogs or closing the window
        int triggered = 0;
        QObject::connect(entry, &QAction::triggered, [&triggered] { ++triggered; });
        const auto pressed = [&](bool enabled, bool visible) {
            entry->setEnabled(enabled);
            entry->setVisible(visible);
            triggered = 0;
            press(QKeySequence(QLatin1String(key)));
            return triggered;
        };
        EXPECT_EQ(pressed(true, true), 1) << key << " " << name;
        EXPECT_EQ(pressed(false, true), 0) << key << " " << name;
        EXPECT_EQ(pressed(true, false), 0) << key << " " << name;
        entry->disconnect();
    }
}

} // namespace
