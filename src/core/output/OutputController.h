#pragma once

#include "core/settings/SettingsModel.h"
#include "core/texts/StatusTexts.h"

#include <QObject>
#include <QTimer>

class Clock;
class Player;

// Recording and re-streaming what plays: the output state, the presets, the watcher of a running
// output and the move of the temporary output file to its final name. The output state is:
// Unavailable until the first channel is played, then Idle or Outputting. Starting or stopping an
// output restarts the player through the programme-map poll, with or without the output options.
// An output that writes nothing is not left to look as if it ran: a recording does not start into
// a folder that is missing, cannot be written or is full, and it stops, saying why, when the player
// fails or nothing has been written a few ticks after its start. An empty file is removed, not
// named; a recording whose name does not do gets a plain time-stamped one, and the user is told.
class OutputController final : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Unavailable,
        Idle,
        Outputting,
    };

    // Free space below this in the output folder counts as a full disk.
    static constexpr qint64 FullDiskBytes = qint64(1) << 20;
    // A channel-switch request larger than this is no request.
    static constexpr qsizetype SwitchRequestMaxBytes = qsizetype(64) << 10;
    // How often the watcher and the mover look (Timer3, Timer4).
    static constexpr int WatchIntervalMs = 2000;
    static constexpr int MoveIntervalMs = 1000;
    // Watch ticks after a start by which a recording must have written something.
    static constexpr int NothingWrittenTicks = 3;

    OutputController(SettingsModel& settings, Player& player, const Clock& clock, const StatusTexts& texts,
                     QObject* parent = nullptr);

    State state() const { return m_state; }
    bool running() const { return m_state == State::Outputting; }

    int activePreset() const { return m_preset; }
    // upreset: the preset's string becomes the active output string; a running output keeps its
    // old one until it is started again.
    void choosePreset(int index);

    void channelZapped(); // Unavailable becomes Idle
    void start();         // strstart; refused, with the reason, into a folder it cannot write
    void stop();          // strstop
    // The caption of the Output menu, which starts the status text of a running output.
    void setMenuCaption(const QString& caption) { m_caption = caption; }

    // The player has started with the output: where the file goes when the output stops.
    void outputStarted(const QString& finalPath, const QString& shownName);

    bool hasTemporaryFile() const;
    // One attempt to give the temporary file its final name (Timer4's tick), once the player has
    // let go of it, never over an existing file (" (2)" and so on instead). True when no
    // temporary file is left.
    bool moveTemporaryFile();
    bool moving() const { return m_mover.isActive(); }

    // Timer3's tick: a channel-switch request, the file's size, the blink, a full disk.
    void watchTick();

    QString finalPath() const { return m_finalPath; }
    QString temporaryPath() const;

Q_SIGNALS:
    void stateChanged(OutputController::State state);
    void restartPlayback(const QString& coverText);
    void switchRequested(int nodeNumber); // counted from 1 over the tree's nodes
    void statusShown(const QString& text, bool highlighted);
    void problem(const QString& message);

private:
    void setState(State state);
    void takeSwitchRequest();
    QString folderProblem() const; // why a recording cannot go into the output folder, if it cannot
    void stopBecause(const QString& why);

    SettingsModel& m_settings;
    Player& m_player;
    const Clock& m_clock;
    const StatusTexts& m_texts;
    State m_state = State::Unavailable;
    int m_preset = 0;
    QString m_caption = QStringLiteral("Output");
    QString m_finalPath;  // Text9
    QString m_statusText; // Text10
    bool m_highlighted = false;
    bool m_writesFile = false; // the running output writes into the temporary file
    int m_ticksWithoutData = 0;
    QString m_ignoredRequest; // why the switch request there was ignored, said once
    QTimer m_watch;           // Timer3
    QTimer m_mover;           // Timer4
};
