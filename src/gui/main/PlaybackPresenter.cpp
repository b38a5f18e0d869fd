/*
 * Wires the playback session, media controls, output controller, player and menus to the window's
 * widgets. The constructor makes every connection once. After that, each viewChanged from the
 * session goes through render, which compares the new view with m_shown (the last view rendered)
 * and touches only the widgets whose fields differ. Signals from the media strip and the output
 * are forwarded directly. Menu entries drive the player, the media controls, the output and the
 * session.
 */
#include "gui/main/PlaybackPresenter.h"

#include "core/output/OutputController.h"
#include "core/playback/MediaControls.h"
#include "core/playback/PlaybackSession.h"
#include "core/playback/Player.h"
#include "gui/channels/ChannelTree.h"
#include "gui/epg/GuidePanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MediaStrip.h"
#include "gui/main/PlayerArea.h"
#include "gui/main/StatusBar.h"

namespace {
constexpr int kVolumeStep = 5; // percent per Volume Up / Down
}

PlaybackPresenter::PlaybackPresenter(Parts parts, QObject* parent) : QObject(parent), m(parts)
{
    showSession();
    showMedia();
    showOutput();
    connectAudioMenu();
    connectControlMenu();
    connectStreamMenu();
    connectViewMenu();
}

void PlaybackPresenter::showSession()
{
    connect(&m.session, &PlaybackSession::viewChanged, this, &PlaybackPresenter::render);
}

// Each part is told only what changed since the last view, so that what other parts write into
// the same places (the output's status, a file's progress) stays until the playback changes it.
void PlaybackPresenter::render(const PlaybackView& now)
{
    // std::exchange stores now as the shown view and hands back the previous one, so every
    // comparison below is against what was last rendered.
    const PlaybackView was = std::exchange(m_shown, now);
    // The file progress stops only on entering CheckingReceiver; a view that stays in that phase
    // does not stop it again.
    if (now.phase != was.phase && now.phase == Phase::CheckingReceiver)
        m.media.stopProgress();
    // An empty network value leaves the status bar's network field as it was, and a repeated value
    // is not shown again.
    if (now.network && now.network != was.network)
        m.statusBar.showNetwork(*now.network);

    // The cover goes over the picture before it changes, and away only once the picture shows.
    if (now.coverText != was.coverText)
        m.playerArea.setCoverText(now.coverText);
    if (now.coverShown && !was.coverShown)
        m.playerArea.showCover(true);
    if (now.pictureShown != was.pictureShown)
        m.playerArea.showPicture(now.pictureShown);
    if (!now.coverShown && was.coverShown)
        m.playerArea.showCover(false);

    // The status fields are compared apart because a view that clears them skips their other
    // updates.
    renderStatus(was, now);
    if (now.title != was.title)
        if (auto* window = m.playerArea.window())
            window->setWindowTitle(now.title);
    if (now.guideText != was.guideText)
        m.guide.setText(now.guideText);
    if (now.description != was.description)
        m.statusBar.setDescription(now.description);

    // Each poll brings the node playing back into the tree's selection.
    if ((now.polls != was.polls && now.polls > 0) || now.playing != was.playing)
        m.tree.select(now.playing.toString());
    // For the same node only its picture is swapped; a newly playing node is selected above, and
    // its picture is not set here.
    if (now.playing == was.playing && now.playingImage != was.playingImage)
        m.tree.setImage(now.playing.toString(), now.playingImage);
    // playerStarts is compared, not read: any change in it means the player started again.
    if (now.playerStarts != was.playerStarts)
        m.media.playerStarted(now.playsFile, m.session.shownName());

    // The four stream entries all follow one flag.
    if (now.streamEntriesEnabled != was.streamEntriesEnabled)
        for (QAction* entry : {m.menu.streamdata, m.menu.snapshot, m.menu.savepls, m.menu.mmpc})
            entry->setEnabled(now.streamEntriesEnabled);
    if (now.wallpaperAvailable != was.wallpaperAvailable) {
        m.menu.desktop->setEnabled(now.wallpaperAvailable);
        // The wallpaper check mark is taken off only when wallpaper becomes unavailable while
        // sound only plays; otherwise the entry is just disabled with its mark kept.
        if (!now.wallpaperAvailable && now.soundOnly)
            m.menu.desktop->setChecked(false);
    }
}

void PlaybackPresenter::renderStatus(const PlaybackView& was, const PlaybackView& now)
{
    // A view counts as cleared with no name, default PIDs, zero polls and no map received.
    const auto cleared = [](const PlaybackView& v) {
        return v.name.isEmpty() && v.pids == StreamPids{} && v.polls == 0 && !v.mapReceived;
    };
    // Clearing happens only on the step into the cleared state. The return skips the other fields
    // for that view, and a view that stays cleared changes nothing.
    if (cleared(now) && !cleared(was)) {
        m.statusBar.clear();
        return;
    }
    // A poll count of 0 is never shown, so a counter reset leaves the last poll picture until the
    // bar is cleared.
    if (now.polls != was.polls && now.polls > 0)
        m.statusBar.showPoll(now.polls);
    if (now.mapReceived && !was.mapReceived)
        m.statusBar.showMapReceived();
    // An empty name keeps the name already shown.
    if (now.name != was.name && !now.name.isEmpty())
        m.statusBar.showName(now.name);
    // Each PID goes through pidLabel; StatusBar::showPids leaves alone any field whose label comes
    // back empty.
    if (now.pids != was.pids)
        m.statusBar.showPids(pidLabel(now.pids.pmt), pidLabel(now.pids.video), pidLabel(now.pids.audio),
                             pidLabel(now.pids.pcr));
}

void PlaybackPresenter::showMedia()
{
    MediaControls* media = &m.media;
    MediaStrip* strip = &m.mediaStrip;
    connect(media, &MediaControls::sliderValueChanged, strip, &MediaStrip::setValue);
    connect(media, &MediaControls::playingShown, strip, &MediaStrip::setPlaying);
    connect(media, &MediaControls::statusTextChanged, &m.statusBar, &StatusBar::showText);
    connect(media, &MediaControls::restartWanted, &m.session, &PlaybackSession::restartFromMap);
    // This sets the cover outside render, so m_shown does not record it; the next view changes the
    // cover only when its own cover fields differ from the last view.
    connect(media, &MediaControls::nothingLoaded, this, [this](const QString& coverText) {
        m.playerArea.setCoverText(coverText);
        m.playerArea.showCover(true);
    });
    connect(strip, &MediaStrip::pressed, media, &MediaControls::sliderPressed);
    connect(strip, &MediaStrip::moved, media, &MediaControls::sliderMoved);
    connect(strip, &MediaStrip::released, media, &MediaControls::sliderReleased);
    connect(strip, &MediaStrip::seekRequested, media, &MediaControls::seekTo);
    connect(strip, &MediaStrip::playPauseClicked, media, &MediaControls::playPause);
}

void PlaybackPresenter::showOutput()
{
    OutputController* output = &m.output;
    // Start is enabled only while idle and Stop only while outputting. The desktop entry goes off
    // while outputting and comes back on idle only with an item that is not sound only. The tree
    // is enabled again on idle and never disabled here.
    const auto showState = [this](OutputController::State state) {
        m.menu.strstart->setEnabled(state == OutputController::State::Idle);
        m.menu.strstop->setEnabled(state == OutputController::State::Outputting);
        if (state == OutputController::State::Outputting)
            m.menu.desktop->setEnabled(false);
        else if (state == OutputController::State::Idle && m.session.hasItem() && !m.session.soundOnly())
            m.menu.desktop->setEnabled(true);
        if (state == OutputController::State::Idle)
            m.tree.setEnabled(true);
    };
    connect(output, &OutputController::stateChanged, this, showState);
    connect(output, &OutputController::restartPlayback, &m.session, &PlaybackSession::restartFromMap);
    connect(output, &OutputController::switchRequested, this, &PlaybackPresenter::switchRequested);
    connect(output, &OutputController::statusShown, this, [this](const QString& text, bool highlighted) {
        m.statusBar.showText(text);
        m.statusBar.setHighlighted(highlighted);
    });
    connect(output, &OutputController::problem, this, &PlaybackPresenter::problem);
}

void PlaybackPresenter::connectAudioMenu()
{
    Player* player = &m.player;
    connect(m.menu.togglesoundtrack, &QAction::triggered, player, &Player::nextAudioTrack);
    connect(m.menu.togglesubs, &QAction::triggered, player, &Player::nextSubtitleTrack);
    connect(m.menu.mvolup, &QAction::triggered, player, [player] { player->stepVolume(kVolumeStep); });
    connect(m.menu.mvoldown, &QAction::triggered, player, [player] { player->stepVolume(-kVolumeStep); });
    // The levels set the player's 0-200 scale, then press Volume Down and Up as they always did.
    const struct
    {
        QAction* entry;
        int volume;
        int down;
        int up;
    } levels[] = {{m.menu.mvl100, 200, 0, 1},
                  {m.menu.mvl75, 150, 1, 1},
                  {m.menu.mvl50, 100, 1, 1},
                  {m.menu.mvl25, 50, 1, 1},
                  {m.menu.mvl0, 0, 1, 0}};
    // For example, mvl75 sets 150, then steps -5 and +5; mvl100 sets 200 and only steps +5; mvl0
    // sets 0 and only steps -5.
    for (const auto& level : levels)
        connect(level.entry, &QAction::triggered, player, [player, level] {
            player->setVolume(level.volume);
            if (level.down)
                player->stepVolume(-kVolumeStep);
            if (level.up)
                player->stepVolume(kVolumeStep);
        });
}

void PlaybackPresenter::connectControlMenu()
{
    connect(m.menu.mplaypause, &QAction::triggered, &m.media, &MediaControls::playPause);
    connect(m.menu.mback, &QAction::triggered, &m.media, &MediaControls::jumpBack);
    connect(m.menu.mforward, &QAction::triggered, &m.media, &MediaControls::jumpForward);
}

void PlaybackPresenter::connectStreamMenu()
{
    connect(m.menu.snapshot, &QAction::triggered, &m.player, &Player::takeSnapshot);
    connect(m.menu.strstart, &QAction::triggered, &m.output, &OutputController::start);
    connect(m.menu.strstop, &QAction::triggered, &m.output, &OutputController::stop);
    // The five preset entries work as a radio group by hand: choosing preset i checks entry i and
    // unchecks the other four, so upreset needs at least five entries.
    for (int i = 0; i < 5; ++i)
        connect(m.menu.upreset[size_t(i)], &QAction::triggered, this, [this, i] {
            m.output.choosePreset(i);
            for (int j = 0; j < 5; ++j)
                m.menu.upreset[size_t(j)]->setChecked(j == i);
        });
}

void PlaybackPresenter::connectViewMenu()
{
    connect(m.menu.desktop, &QAction::triggered, &m.session, &PlaybackSession::setWallpaperMode);
    // The tooltip says why wallpaper mode cannot work, and QMenu hides tooltips unless
    // toolTipsVisible is set on it.
    if (!m.player.drawsOnDesktop()) {
        m.menu.desktop->setToolTip(PlaybackSession::wallpaperUnavailable());
        m.menu.view->setToolTipsVisible(true);
    }
    const std::pair<QAction*, const char*> aspects[] = {
        {m.menu.ar1, ":keep_ar"}, {m.menu.ar2, ":aspect-ratio=4:3"}, {m.menu.ar3, ":aspect-ratio=16:9"}};
    for (const auto& [entry, option] : aspects)
        connect(entry, &QAction::triggered, this, [this, entry = entry, option = option] {
            // The three aspect entries act as a radio group: the clicked one is checked and the
            // others are cleared before the session gets its option.
            for (QAction* other : {m.menu.ar1, m.menu.ar2, m.menu.ar3})
                other->setChecked(other == entry);
            m.session.setAspectOption(QLatin1String(option));
        });
    // The session starts with the keep-ratio option, but no aspect entry is checked here; the
    // check marks change only on a click.
    m.session.setAspectOption(QStringLiteral(":keep_ar"));
}
