/*
 * Binds the playback session, media controls, output controller and player to the window's parts
 * and menus. A session view change goes through render. render compares each new PlaybackView with
 * the last one, kept in m_shown, and touches only the parts whose fields differ. The media, output
 * and menu signals are all wired once, in the constructor. The output's switch requests and
 * problems are re-emitted as this object's own signals.
 */
#include "gui/playback/PlaybackPresenter.h"

#include "core/output/OutputController.h"
#include "core/playback/MediaControls.h"
#include "core/playback/PlaybackSession.h"
#include "core/playback/Player.h"
#include "gui/channels/ChannelTree.h"
#include "gui/epg/GuidePanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/StatusBar.h"
#include "gui/playback/MediaStrip.h"
#include "gui/playback/PlayerArea.h"

namespace {
// Both Volume Up and Volume Down use this step, and so do the single presses the level entries
// make.
constexpr int kVolumeStep = 5; // percent per Volume Up / Down
}

PlaybackPresenter::PlaybackPresenter(Parts parts, QObject* parent) : QObject(parent), m_parts(parts)
{
    // These calls only make connections, except that connectViewMenu ends by setting the first
    // aspect option.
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
    connect(&m_parts.session, &PlaybackSession::viewChanged, this, &PlaybackPresenter::render);
}

// Each part is told only what changed since the last view, so that what other parts write into
// the same places (the output's status, a file's progress) stays until the playback changes it.
void PlaybackPresenter::render(const PlaybackView& now)
{
    // m_shown becomes the new view before any part is told. was keeps the previous view for the
    // comparisons below.
    const PlaybackView was = std::exchange(m_shown, now);
    // Progress stops only on entering the CheckingReceiver phase, not while the view stays in it.
    if (now.phase != was.phase && now.phase == Phase::CheckingReceiver)
        m_parts.media.stopProgress();
    // Only a present network value that differs is shown. When the value goes away, the bar keeps
    // the last network it was given.
    if (now.network && now.network != was.network)
        m_parts.statusBar.showNetwork(*now.network);

    // The cover goes over the picture before it changes, and away only once the picture shows.
    if (now.coverText != was.coverText)
        m_parts.playerArea.setCoverText(now.coverText);
    if (now.coverShown && !was.coverShown)
        m_parts.playerArea.showCover(true);
    if (now.pictureShown != was.pictureShown)
        m_parts.playerArea.showPicture(now.pictureShown);
    if (!now.coverShown && was.coverShown)
        m_parts.playerArea.showCover(false);

    renderStatus(was, now);
    if (now.title != was.title)
        if (auto* window = m_parts.playerArea.window())
            window->setWindowTitle(now.title);
    if (now.guideText != was.guideText)
        m_parts.guide.setText(now.guideText);
    if (now.description != was.description)
        m_parts.statusBar.setDescription(now.description);

    // Each poll brings the node playing back into the tree's selection.
    if ((now.polls != was.polls && now.polls > 0) || now.playing != was.playing)
        m_parts.tree.select(now.playing.toString());
    // When the node playing changes, its image is not set here. Only an image change on the same
    // node is passed on to the tree.
    if (now.playing == was.playing && now.playingImage != was.playingImage)
        m_parts.tree.setImage(now.playing.toString(), now.playingImage);
    // A change of this field tells the media controls that the player started again, whether it
    // plays a file, and the name the session shows.
    if (now.playerStarts != was.playerStarts)
        m_parts.media.playerStarted(now.playsFile, m_parts.session.shownName());

    // The four Stream entries are always enabled or disabled together.
    if (now.streamEntriesEnabled != was.streamEntriesEnabled)
        for (QAction* entry : {m_parts.streamMenu.editStreamData, m_parts.streamMenu.snapshot,
                               m_parts.streamMenu.savePlaylist, m_parts.streamMenu.openExternal})
            entry->setEnabled(now.streamEntriesEnabled);
    if (now.wallpaperAvailable != was.wallpaperAvailable) {
        m_parts.viewMenu.wallpaper->setEnabled(now.wallpaperAvailable);
        // The check mark is cleared only when Wallpaper Mode becomes unavailable during sound-only
        // playback. Otherwise it stays as it was.
        if (!now.wallpaperAvailable && now.soundOnly)
            m_parts.viewMenu.wallpaper->setChecked(false);
    }
}

// A view counts as cleared when it has no name, default PIDs, no polls and no map. Only the step
// into a cleared view clears the bar, and it returns at once so nothing is written into the
// cleared bar. Staying cleared does nothing.
void PlaybackPresenter::renderStatus(const PlaybackView& was, const PlaybackView& now)
{
    const auto cleared = [](const PlaybackView& v) {
        return v.name.isEmpty() && v.pids == StreamPids{} && v.polls == 0 && !v.mapReceived;
    };
    if (cleared(now) && !cleared(was)) {
        m_parts.statusBar.clear();
        return;
    }
    // A drop back to zero polls shows nothing new.
    if (now.polls != was.polls && now.polls > 0)
        m_parts.statusBar.showPoll(now.polls);
    if (now.mapReceived && !was.mapReceived)
        m_parts.statusBar.showMapReceived();
    // An emptied name is not written, so the bar keeps the old name until the view is cleared.
    if (now.name != was.name && !now.name.isEmpty())
        m_parts.statusBar.showName(now.name);
    // The four labels go in the order PMT, video, audio, PCR.
    if (now.pids != was.pids)
        m_parts.statusBar.showPids(pidLabel(now.pids.pmt), pidLabel(now.pids.video), pidLabel(now.pids.audio),
                                   pidLabel(now.pids.pcr));
}

void PlaybackPresenter::showMedia()
{
    // Positions and the playing state flow from the media controls into the strip, and the strip's
    // drags, seeks and button clicks flow back.
    MediaControls* media = &m_parts.media;
    MediaStrip* strip = &m_parts.mediaStrip;
    connect(media, &MediaControls::sliderValueChanged, strip, &MediaStrip::setValue);
    connect(media, &MediaControls::playingShown, strip, &MediaStrip::setPlaying);
    connect(media, &MediaControls::statusTextChanged, &m_parts.statusBar, &StatusBar::showText);
    connect(media, &MediaControls::restartWanted, &m_parts.session, &PlaybackSession::restartFromMap);
    // This writes into the player area directly, not through m_shown. render changes the cover
    // again only when the session's own cover fields change.
    connect(media, &MediaControls::nothingLoaded, this, [this](const QString& coverText) {
        m_parts.playerArea.setCoverText(coverText);
        m_parts.playerArea.showCover(true);
    });
    connect(strip, &MediaStrip::pressed, media, &MediaControls::sliderPressed);
    connect(strip, &MediaStrip::moved, media, &MediaControls::sliderMoved);
    connect(strip, &MediaStrip::released, media, &MediaControls::sliderReleased);
    connect(strip, &MediaStrip::seekRequested, media, &MediaControls::seekTo);
    connect(strip, &MediaStrip::playPauseClicked, media, &MediaControls::playPause);
}

void PlaybackPresenter::showOutput()
{
    OutputController* output = &m_parts.output;
    // Start Output is enabled only when idle, and Stop Output only while outputting. Wallpaper
    // Mode is turned off while outputting. On return to idle it comes back only if an item plays
    // and it is not sound-only. Other states leave it alone. The tree is re-enabled on idle, and
    // nothing here disables it.
    const auto showState = [this](OutputController::State state) {
        m_parts.streamMenu.startOutput->setEnabled(state == OutputController::State::Idle);
        m_parts.streamMenu.stopOutput->setEnabled(state == OutputController::State::Outputting);
        if (state == OutputController::State::Outputting)
            m_parts.viewMenu.wallpaper->setEnabled(false);
        else if (state == OutputController::State::Idle && m_parts.session.hasItem() &&
                 !m_parts.session.soundOnly())
            m_parts.viewMenu.wallpaper->setEnabled(true);
        if (state == OutputController::State::Idle)
            m_parts.tree.setEnabled(true);
    };
    connect(output, &OutputController::stateChanged, this, showState);
    connect(output, &OutputController::restartPlayback, &m_parts.session, &PlaybackSession::restartFromMap);
    connect(output, &OutputController::switchRequested, this, &PlaybackPresenter::switchRequested);
    // The output writes the status text and its highlight together, bypassing render's
    // comparisons.
    connect(output, &OutputController::statusShown, this, [this](const QString& text, bool highlighted) {
        m_parts.statusBar.showText(text);
        m_parts.statusBar.setHighlighted(highlighted);
    });
    connect(output, &OutputController::problem, this, &PlaybackPresenter::problem);
}

void PlaybackPresenter::connectAudioMenu()
{
    Player* player = &m_parts.player;
    connect(m_parts.audioMenu.nextSoundtrack, &QAction::triggered, player, &Player::nextAudioTrack);
    connect(m_parts.audioMenu.nextSubtitles, &QAction::triggered, player, &Player::nextSubtitleTrack);
    connect(m_parts.audioMenu.volumeUp, &QAction::triggered, player,
            [player] { player->stepVolume(kVolumeStep); });
    connect(m_parts.audioMenu.volumeDown, &QAction::triggered, player,
            [player] { player->stepVolume(-kVolumeStep); });
    // The levels set the player's 0-200 scale, then press Volume Down and Up as they always did.
    const struct
    {
        QAction* entry;
        int volume;
        int down;
        int up;
    } levels[] = {{m_parts.audioMenu.levels[0], 200, 0, 1},
                  {m_parts.audioMenu.levels[1], 150, 1, 1},
                  {m_parts.audioMenu.levels[2], 100, 1, 1},
                  {m_parts.audioMenu.levels[3], 50, 1, 1},
                  {m_parts.audioMenu.levels[4], 0, 1, 0}};
    // For example, the third entry sets 100, steps down to 95 and then back up. The first sets 200
    // and only steps up. The last sets 0 and only steps down.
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
    connect(m_parts.controlMenu.playPause, &QAction::triggered, &m_parts.media, &MediaControls::playPause);
    connect(m_parts.controlMenu.jumpBack, &QAction::triggered, &m_parts.media, &MediaControls::jumpBack);
    connect(m_parts.controlMenu.jumpForward, &QAction::triggered, &m_parts.media,
            &MediaControls::jumpForward);
}

void PlaybackPresenter::connectStreamMenu()
{
    connect(m_parts.streamMenu.snapshot, &QAction::triggered, &m_parts.player, &Player::takeSnapshot);
    connect(m_parts.streamMenu.startOutput, &QAction::triggered, &m_parts.output, &OutputController::start);
    connect(m_parts.streamMenu.stopOutput, &QAction::triggered, &m_parts.output, &OutputController::stop);
    // Each of the five presets captures its own index i by value and passes it to choosePreset.
    for (int i = 0; i < 5; ++i)
        connect(m_parts.streamMenu.presets[size_t(i)], &QAction::triggered, &m_parts.output,
                [this, i] { m_parts.output.choosePreset(i); }); // the group moves the check mark
}

void PlaybackPresenter::connectViewMenu()
{
    connect(m_parts.viewMenu.wallpaper, &QAction::triggered, &m_parts.session,
            &PlaybackSession::setWallpaperMode);
    // When the player cannot draw on the desktop, the Wallpaper entry carries the reason as its
    // tooltip. A menu shows tooltips only once setToolTipsVisible is on.
    if (!m_parts.player.drawsOnDesktop()) {
        m_parts.viewMenu.wallpaper->setToolTip(PlaybackSession::wallpaperUnavailable());
        m_parts.viewMenu.menu->setToolTipsVisible(true);
    }
    const std::pair<QAction*, const char*> aspects[] = {{m_parts.viewMenu.aspectNormal, ":keep_ar"},
                                                        {m_parts.viewMenu.aspect4to3, ":aspect-ratio=4:3"},
                                                        {m_parts.viewMenu.aspect16to9, ":aspect-ratio=16:9"}};
    // option = option copies the structured binding into the lambda. Each entry passes its player
    // option string through setAspectOption.
    for (const auto& [entry, option] : aspects)
        connect(entry, &QAction::triggered, this,
                [this, option = option] { m_parts.session.setAspectOption(QLatin1String(option)); });
    // The starting aspect option is the one the Normal entry sets, applied without any entry being
    // triggered.
    m_parts.session.setAspectOption(QStringLiteral(":keep_ar"));
}
