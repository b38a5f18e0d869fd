#pragma once

#include "../fakes/Fakes.h"
#include "IniValue.h"
#include "TempHome.h"
#include "TreeClicks.h"
#include "gui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// A main window over fakes of the outside world, in a program folder of its own. Tests find its
// controls by name and use them as a user would; the fake receiver answers when settle() runs.
class WindowTest : public ::testing::Test
{
protected:
    TempHome home;
    FakeTransport transport;
    FakePlayer player;
    FakeClock clock;
    FakeDialogs dialogs;
    FakeLauncher launcher;
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        transport.setReply("cgi-bin/getPMT", kMap);
        transport.setReply("cgi-bin/getEIT", kGuide);
    }

    // The window as the program makes it, before its load.
    MainWindow& create()
    {
        window.reset();
        window = std::make_unique<MainWindow>(
            WindowServices{transport,
                           transport,
                           player,
                           clock,
                           dialogs,
                           launcher,
                           {home.path(), home.path(), home.file(QStringLiteral("language.ini"))}});
        return *window;
    }
    MainWindow& open()
    {
        create();
        window->load();
        window->show();
        // The window's timers run in milliseconds here instead of seconds.
        for (const char* name : {"Timer1", "Timer2", "Timer5", "coneFix", "unloadWait"})
            if (auto* timer = window->findChild<QTimer*>(QLatin1String(name)))
                timer->setInterval(1);
        settle();
        return *window;
    }

    // Lets the window's timers run and the receiver answer until nothing more happens.
    void settle(int rounds = 100)
    {
        for (int i = 0; i < rounds; ++i) {
            QTest::qWait(3);
            transport.answerAll();
        }
    }

    template <typename T = QWidget> T* find(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QAction* action(const char* name) const { return find<QAction>(name); }
    QString text(const char* labelName) const;

    // Double-clicks the first node with that text, as the user does to play it.
    void activate(const QString& nodeText)
    {
        ASSERT_TRUE(doubleClickNode(find<QTreeView>("TreeView2"), nodeText)) << nodeText.toStdString();
    }

    // Presses a key in the window, as a shortcut or the Enter of the tree; the window has the
    // keyboard, as after the user clicked into it.
    void press(const QKeySequence& keys)
    {
        QApplication::setActiveWindow(window.get());
        QTest::keySequence(window.get(), keys);
    }

    // Runs with the next modal dialog once it shows (the window waits for it meanwhile).
    static void whenDialogShows(std::function<void(QDialog&)> use)
    {
        QTimer::singleShot(0, [use = std::move(use)] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                use(*dialog);
        });
    }

    QString stored(const char* section, const char* key) const
    {
        return iniValue(home.file(QStringLiteral("orvane.ini")), section, key);
    }
    void setSetting(const char* section, const char* key, const QString& value)
    {
        IniFile(home.file(QStringLiteral("orvane.ini")))
            .setValue(QLatin1String(section), QLatin1String(key), value);
    }
    // Lets the receiver answer until the condition holds; false when it did not in time.
    bool settleUntil(const std::function<bool()>& condition, int ms = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                transport.answerAll();
                return condition();
            },
            ms);
    }
    void writeSettings(const QByteArray& extra = {})
    {
        home.write(QStringLiteral("orvane.ini"),
                   "[Connection]\r\ns_ip=127.0.0.9\r\ns_pass=dreambox\r\ns_boxtype=enigma1\r\n[Misc]\r\n"
                   "s_cone=0\r\n[General]\r\ns_startplay=0\r\n" +
                       extra);
    }

public:
    static inline const QByteArray kMap =
        "result=+okPMT(0064)\nprogram_number=0083\nPCR_PID=00a1\nprogram_info\n"
        "PMTEntry\nstream_type=02\nelementary_PID=00a1\nES_info\n"
        "PMTEntry\nstream_type=03\nelementary_PID=0066\nES_info\n<language_code>deu</"
        "language_code><audio_type>0\n"
        "PMTEntry\nstream_type=03\nelementary_PID=0067\nES_info\n<language_code>eng</"
        "language_code><audio_type>0\n"
        "PMTEntry\nstream_type=06\nelementary_PID=0068\nES_info\n";
    static inline const QByteArray kGuide =
        "result=+okEIT(0083)\nevents\nEITEvent\nevent_id=2f1c\nstart_time=43c2a6f0\nduration=1c20\n"
        "<ShortEventDescriptor><event_name>Evening "
        "News</event_name><text>Headlines</text></ShortEventDescriptor>\n";
    static inline const QByteArray kChannels =
        "%%%Favourites\r\n"
        "1:64:1:0:0:0:0:0:0:0:;--- Public ---;unknown;unknown;;;;;;\r\n"
        "1:0:1:83:437:1:c00000:0:0:0:;Demo TV 1;DemoNet;192;;;;;;\r\n"
        "1:0:1:84:437:1:c00000:0:0:0:;Demo TV 2;DemoNet;192;;;;;;\r\n"
        "%%%Radio\r\n"
        "1:0:2:100:437:1:c00000:0:0:0:;Demo Radio;DemoNet;192;;;;;;\r\n"
        "%%%Recordings\r\n"
        "1:0:1:83:437:1:c00000:0:0:0:/hdd/movie/News.ts;News;unknown;192;;;;;;\r\n";

protected:
};

#include <QLabel>

inline QString WindowTest::text(const char* labelName) const
{
    auto* label = find<QLabel>(labelName);
    return label ? label->text() : QString();
}
