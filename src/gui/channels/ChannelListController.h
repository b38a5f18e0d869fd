#pragma once

#include "core/box/BoxApi.h"
#include "core/channels/ChannelStore.h"
#include "core/channels/ChannelTable.h"
#include "core/playback/PlaybackSession.h"

#include <QObject>

class ChannelPanel;
class Dialogs;
struct Settings;
struct StatusTexts;

// The channel list of the window: channels.txt loaded into the tree and the channel table (the
// receiver is pinged meanwhile, for the network state), loaded again after a download, written
// back at exit with what playing learnt; and what activating a node does: list a folder of the
// receiver's disk, play a channel or a file, or nothing (a header, a separator, a listed folder).
class ChannelListController final : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        ChannelPanel& panel;
        ChannelTable& table;
        const SettingsModel& settings;
        const StatusTexts& texts;
        BoxTransport& transport;
        Dialogs& dialogs;
        QString path; // channels.txt
    };

    explicit ChannelListController(Setup setup, QObject* parent = nullptr);

    void load();
    void reload();
    void saveAtExit();

    // The selected node (the tree's double-click, Enter).
    void activateSelected();
    // The node before (-1) or after (+1) the one played last, under the same parent, is played;
    // where there is none, the selected node is played again.
    void step(int offset);
    // A switch request: node number (counted from 1 over all nodes) is played.
    void playNumber(int number);

Q_SIGNALS:
    void playRequested(const PlayItem& item);
    void networkChecked(const Reachability& network);
    void loaded();

private:
    Setup m_parts;
    ChannelStore m_store;
    BoxApi m_requests;
};
