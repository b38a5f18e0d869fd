#pragma once

#include "../fakes/Fakes.h"
#include "BoxSim.h"
#include "LoopbackAddresses.h"
#include "TempHome.h"
#include "TreeClicks.h"
#include "gui/main/MainWindow.h"
#include "platform/BoxWorker.h"
#include "platform/SystemClock.h"
#include "platform/VlcPlayer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// The main window over the real worker, ICMP and libVLC, against a simulated receiver of its
// own, with the demo's channel list.
class LiveWindow : public ::testing::Test
{
protected:
    TempHome home;
    std::unique_ptr<BoxSim> box;
    std::unique_ptr<BoxWorker> transport;
    std::unique_ptr<VlcPlayer> player;
    SystemClock clock;
    FakeDialogs dialogs;
    FakeLauncher launcher;
    std::unique_ptr<MainWindow> window;

    // False when the receiver could not start (its address taken, say).
    [[nodiscard]] bool startBox(const char* address, const QStringList& extra = {})
    {
        box = std::make_unique<BoxSim>(QLatin1String(address), BoxSim::scenario("demo"),
                                       BoxSim::media() + QStringList{QStringLiteral("--log"), log()} + extra);
        return box->ready();
    }
    // A simulated Enigma2 receiver with its streams and disk, of the scenario named or in a folder.
    [[nodiscard]] bool startEnigma2(const char* address,
                                    const QString& scenario = BoxSim::scenario("enigma2"),
                                    const QStringList& extra = {})
    {
        box = std::make_unique<BoxSim>(
            QLatin1String(address), scenario,
            QStringList{QStringLiteral("--streams"), QStringLiteral(TEST_STREAMS), QStringLiteral("--disk"),
                        QStringLiteral(TEST_ENIGMA2_DISK), QStringLiteral("--ftp-port"), QStringLiteral("0"),
                        QStringLiteral("--log"), log()} +
                extra);
        return box->ready();
    }
    void open(const QByteArray& settings = {}, const QByteArray& password = "dreambox")
    {
        QFile list(QStringLiteral(TEST_DATA "/channels/everything-with-recordings.txt"));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        home.write(QStringLiteral("channels.txt"), list.readAll());
        openWindow(box->ini(password) + "[Misc]\r\ns_cone=0\r\n" + settings);
    }
    // The window with these settings and whatever channel list the folder holds.
    void openWindow(const QByteArray& ini)
    {
        home.write(QStringLiteral("orvane.ini"), ini);
        transport = std::make_unique<BoxWorker>();
        player = std::make_unique<VlcPlayer>();
        window = std::make_unique<MainWindow>(
            WindowServices{*transport,
                           *transport,
                           *player,
                           clock,
                           dialogs,
                           launcher,
                           {home.path(), home.path(), home.file(QStringLiteral("language.ini"))}});
        window->load();
        window->show();
    }
    QString log() const { return home.file(QStringLiteral("requests.log")); }
    QByteArray requests() const { return home.read(QStringLiteral("requests.log")); }
    void play(const QString& name)
    {
        ASSERT_TRUE(doubleClickNode(window->findChild<QTreeView*>(QStringLiteral("TreeView2")), name))
            << name.toStdString();
    }
    template <typename T = QWidget> T* find(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    // Outputs the channel playing with the preset for a few seconds and stops: the file it made
    // (named after the channel), or nothing when none came.
    QString record(int preset, const QString& channel)
    {
        const auto existing = [this, &channel] {
            return QDir(home.path()).entryList({channel + QStringLiteral(" *-*-*.*")}, QDir::Files);
        };
        const QStringList before = existing();
        find<QAction>(QStringLiteral("upreset(%1)").arg(preset).toLatin1().constData())->trigger();
        find<QAction>("strstart")->trigger();
        const QString temporary = home.file(QStringLiteral("zotmpout.out"));
        if (!QTest::qWaitFor([&] { return QFileInfo(temporary).size() > 64 * 1024; }, 20000))
            return {};
        QTest::qWait(2000);
        find<QAction>("strstop")->trigger();
        QString made;
        const auto finished = [&] {
            for (const QString& file : existing())
                if (!before.contains(file))
                    made = home.file(file);
            return !QFile::exists(temporary) && !made.isEmpty();
        };
        return QTest::qWaitFor(finished, 10000) ? made : QString();
    }
};
