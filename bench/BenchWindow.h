#pragma once

#include "BenchReceiver.h"
#include "FakeDialogs.h"
#include "TreeClicks.h"
#include "gui/main/MainWindow.h"
#include "platform/BoxWorker.h"
#include "platform/DetachedProcess.h"
#include "platform/SystemClock.h"
#include "platform/VlcPlayer.h"

// Before the application is made: offscreen unless a display is asked for, and ready for libVLC.
inline void prepareBenchProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VlcPlayer::prepareProcess();
}

// The main window over the real worker and player, opened on a settings folder (a benchmark
// receiver's home).
struct BenchWindow
{
    explicit BenchWindow(const BenchReceiver& receiver) : BenchWindow(receiver.home()) {}
    explicit BenchWindow(const QString& home)
        : window({transport, transport, player, clock, dialogs, launcher, {home, home, {}}})
    {
        window.load();
        window.show();
    }
    void play(const QString& channel)
    {
        doubleClickNode(window.findChild<QTreeView*>(QStringLiteral("TreeView2")), channel);
    }

    BoxWorker transport;
    VlcPlayer player;
    SystemClock clock;
    SilentDialogs dialogs;
    DetachedProcess launcher;
    MainWindow window;
};
