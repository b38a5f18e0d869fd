/*
 * Builds the main window and wires its panels, menus and controllers together, then runs its life
 * from first start to closing. The constructor creates the settings store, the widgets in
 * buildParts, and the controllers in the order their constructors need each other, before
 * connectMenu joins their signals. load() translates the window, applies the stored settings and
 * the channel list, and may play the last channel. Closing goes through m_life: Open, then
 * Unloading while a pending recording is moved, then Closed, which is the only state in which
 * closeEvent lets the window close.
 */
#include "gui/main/MainWindow.h"

#include "core/layout/Layout.h"
#include "core/output/OutputController.h"
#include "core/playback/MediaControls.h"
#include "core/playback/PlaybackSession.h"
#include "core/playback/Player.h"
#include "core/system/Dialogs.h"
#include "gui/channels/ChannelListController.h"
#include "gui/channels/ChannelPanel.h"
#include "gui/channels/ChannelTree.h"
#include "gui/channels/ChannelUpdateDialog.h"
#include "gui/common/Named.h"
#include "gui/common/Twips.h"
#include "gui/connection/ReceiverSetup.h"
#include "gui/epg/GuidePanel.h"
#include "gui/main/NowPlayingFeed.h"
#include "gui/main/StatusBar.h"
#include "gui/main/ViewMenu.h"
#include "gui/main/WindowLayout.h"
#include "gui/main/WindowModes.h"
#include "gui/output/StreamMenu.h"
#include "gui/playback/MediaStrip.h"
#include "gui/playback/MiniControl.h"
#include "gui/playback/PlaybackPresenter.h"
#include "gui/playback/PlayerArea.h"
#include "gui/shell/ShellMenus.h"
#include "gui/shell/Translator.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

namespace {

// How long closing waits for the player to let go of a recording before it leaves it under its
// temporary name: 25 tries, 200 ms apart.
constexpr int kUnloadMoveTries = 25;
constexpr int kUnloadMoveRetryMs = 200;

QSize screenSize(const QWidget* window)
{
    // With no screen yet, 1024 by 768 pixels is taken as the screen size.
    return window->screen() ? window->screen()->geometry().size() : QSize(1024, 768);
}

} // namespace

// m_files and m_store are built from the settings folder before anything reads settings, and the
// store's defaults are sized to the screen in twips. m_family and m_diskBrowser get lambdas that
// read m_settings on each call, so they see later changes.
MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)), m_files{m_services.installation.settingsFolder},
      m_store(m_files.ini(), {m_services.installation.settingsFolder, m_services.installation.outputFolder,
                              QSizeF(Twips(this).fromPxX(screenSize(this).width()),
                                     Twips(this).fromPxY(screenSize(this).height()))}),
      m_menu(menuBar()), m_family(
                             m_services.transport, [this] { return ReceiverAddress::of(m_settings.value()); },
                             [this] { return m_settings.value().receiverType(); }),
      m_diskBrowser(
          m_services.transport, [this] { return ReceiverAddress::of(m_settings.value()); },
          [this] {
              const Settings& s = m_settings.value();
              return MediaFilter{s.audioExtensions, s.videoExtensions, s.mediaOnly};
          },
          nullptr, m_family),
      m_player(m_services.player)
{
    setObjectName(QStringLiteral("Orvane"));
    setWindowTitle(QStringLiteral("Orvane"));
    // Defaults first, so the parts and controllers built below start from a full Settings value
    // before load() reads the file.
    m_settings.replace(m_store.defaults());
    buildParts();

    // The controllers are the window's children, so that their timers are found by name.
    m_output = std::make_unique<OutputController>(m_settings, m_player, m_services.clock, m_texts, this);
    // Each controller takes references to those made before it: the session needs the output, the
    // layout the media controls, the presenter the session, so this order cannot change freely.
    m_session = std::make_unique<PlaybackSession>(m_services.transport, m_family, m_settings, m_table,
                                                  m_player, *m_output, m_services.clock, m_texts, this);
    m_mediaControls = std::make_unique<MediaControls>(m_player, *m_output, m_texts, this);
    m_channelList = std::make_unique<ChannelListController>(
        ChannelListController::Setup{*m_channels, m_table, m_settings, m_texts, m_services.transport,
                                     m_services.dialogs, m_files.channels()},
        this);
    m_layout = std::make_unique<WindowLayout>(
        WindowLayout::Parts{*this, *m_client, *m_channels, *m_guide, *m_playerArea, *m_mediaStrip,
                            *m_statusBar, *m_miniControl, m_menu.view, m_menu.control, *m_mediaControls});
    m_presenter = std::make_unique<PlaybackPresenter>(
        PlaybackPresenter::Parts{*m_session, *m_mediaControls, *m_output, m_player, m_menu.audio,
                                 m_menu.control, m_menu.stream, m_menu.view, m_channels->tree(), *m_guide,
                                 *m_playerArea, *m_mediaStrip, *m_statusBar},
        this);
    m_viewMenu = std::make_unique<ViewMenu>(
        ViewMenu::Parts{*this, m_menu.view, *m_channels, *m_guide, *m_statusBar, *m_miniControl, *m_layout},
        this);
    m_modes = new WindowModes(*this, *m_playerArea, m_services.clock, *m_menu.view.alwaysOnTop);
    m_streamMenu = std::make_unique<StreamMenu>(
        StreamMenu::Parts{*this, m_menu.stream, *m_session, m_table, m_settings, m_services.dialogs,
                          m_services.launcher, *m_modes, m_services.installation.languageFile},
        this);
    m_shellMenus = std::make_unique<ShellMenus>(
        ShellMenus::Parts{*this, m_menu.options, m_menu.user, m_menu.help, m_menu.stream, m_settings,
                          m_services.transport, m_family, m_player, m_services.dialogs, *m_modes,
                          *m_statusBar, m_services.installation.languageFile, [this] { saveSettings(); }},
        this);
    m_receiverSetup = std::make_unique<ReceiverSetup>(
        ReceiverSetup::Parts{*this, m_services.transport, m_services.probe, m_services.dialogs, m_settings,
                             m_table, m_services.installation.languageFile, [this] { saveSettings(); },
                             [this] { updateChannels(); }},
        this);
    m_nowPlaying = std::make_unique<NowPlayingFeed>(
        NowPlayingFeed::Parts{*m_session, *m_mediaControls, m_player, m_menu.control, *this}, this);
    // Runs once every part above exists, since it connects them.
    connectMenu();
    // Another receiver, or another family named: the next request asks which family it is.
    connect(&m_settings, &SettingsModel::changed, this,
            [this, was = ReceiverAddress::of(m_settings.value()),
             type = BoxType::Auto](const Settings& s) mutable {
                // was starts as the defaults' address and type as Auto; a change of host, web
                // port, user, password or receiver type makes the family be asked again, so a new
                // password alone forgets it, while showing the guide leaves it.
                const ReceiverAddress now = ReceiverAddress::of(s);
                if (std::tie(now.host, now.webPort, now.user, now.password) ==
                        std::tie(was.host, was.webPort, was.user, was.password) &&
                    s.receiverType() == type)
                    return;
                was = now;
                type = s.receiverType();
                m_family.forget();
            });
    m_unloadMove.setParent(this);
    m_unloadMove.setObjectName(QStringLiteral("unloadWait"));
    m_unloadMove.setInterval(kUnloadMoveRetryMs);
    connect(&m_unloadMove, &QTimer::timeout, this, [this] {
        // Every 200 ms another try; success or the last try ends the wait and calls close() again,
        // which closeEvent now accepts because m_life is Closed.
        if (m_output->moveTemporaryFile() || ++m_unloadMoveTries >= kUnloadMoveTries) {
            m_unloadMove.stop();
            finishUnload();
            close();
        }
    });
}

MainWindow::~MainWindow()
{
    // A window destroyed without a close still unloads and saves; the destructor cannot wait for
    // the retry timer, so it then finishes regardless.
    if (m_life == Life::Open)
        beginUnload();
    if (m_life != Life::Closed)
        finishUnload();
}

unsigned long MainWindow::playerSurface() const
{
    return m_playerArea->surfaceId();
}

void MainWindow::buildParts()
{
    const Twips tw(this);
    // The client widget holds every panel; the guide lives inside the channel panel.
    m_client = named<QWidget>(nullptr, "client");
    setCentralWidget(m_client);
    setColours(m_client, Colours::Panel, Colours::Text);
    m_channels = new ChannelPanel(m_client, m_diskBrowser);
    m_guide = new GuidePanel(m_channels);
    m_playerArea = new PlayerArea(m_client);
    tw.place(m_playerArea, {3540, -15, 7755, 5505});
    m_mediaStrip = new MediaStrip(m_client);
    m_statusBar = new StatusBar(m_client);
    m_miniControl = new MiniControl(m_client);
    // Raised above its sibling panels so they never cover it.
    m_miniControl->raise();
    resize(tw.toPxX(LayoutConstants::DefaultWidth), tw.toPxY(LayoutConstants::DefaultHeight));
}

void MainWindow::connectMenu()
{
    connect(m_menu.file.exit, &QAction::triggered, this, &QWidget::close);
    connect(m_mediaControls.get(), &MediaControls::progressChanged, this, [this] { m_layout->apply(); });
    connect(m_menu.view.alwaysOnTop, &QAction::triggered, m_modes, &WindowModes::applyAlwaysOnTop);
    connect(m_menu.control.fullscreen, &QAction::triggered, m_modes, &WindowModes::toggleFullscreen);
    connect(m_menu.options.updateChannels, &QAction::triggered, this, &MainWindow::updateChannels);
    connect(m_menu.file.checkConnection, &QAction::triggered, this,
            [this] { m_modes->withDialog([this] { return m_receiverSetup->check(); }); });
    ChannelListController* list = m_channelList.get();
    // Up steps to the previous channel (-1) and Down to the next (+1), as do the mini control's
    // buttons.
    connect(m_menu.control.channelUp, &QAction::triggered, list, [list] { list->step(-1); });
    connect(m_menu.control.channelDown, &QAction::triggered, list, [list] { list->step(+1); });
    connect(m_miniControl, &MiniControl::previousClicked, list, [list] { list->step(-1); });
    connect(m_miniControl, &MiniControl::nextClicked, list, [list] { list->step(+1); });
    connect(m_channels, &ChannelPanel::activated, list, &ChannelListController::activateSelected);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        // Enter scrolls the tree to the selection before playing it.
        connect(enter, &QShortcut::activated, list, [this, list] {
            m_channels->tree().scrollToSelected();
            list->activateSelected();
        });
    }
    connect(m_presenter.get(), &PlaybackPresenter::switchRequested, list, &ChannelListController::playNumber);
    // ShellMenus hears playRequested before PlaybackSession::play does, since slots run in the
    // order they were connected.
    connect(list, &ChannelListController::playRequested, m_shellMenus.get(),
            &ShellMenus::supersedeUserCommand);
    connect(list, &ChannelListController::playRequested, m_session.get(), &PlaybackSession::play);
    connect(list, &ChannelListController::networkChecked, m_statusBar, &StatusBar::showNetwork);
    connect(&m_diskBrowser, &DiskBrowser::listingFailed, m_statusBar, &StatusBar::showText);
    connect(list, &ChannelListController::loaded, this, [this] { m_player.setLooping(true); });
    // Queued: a problem reported from a hand-over of the player's or the receiver's events shows
    // after it, never holding the rest.
    connect(
        m_presenter.get(), &PlaybackPresenter::problem, this,
        [this](const QString& text) {
            m_services.dialogs.message(text, QStringLiteral("Orvane"), Dialogs::Icon::Warning);
        },
        Qt::QueuedConnection);
    // Clicks on check marks go into the settings model, which then calls show() through the
    // connection below.
    m_menu.keepCheckMarksIn(m_settings, this);
    // The menus show the settings whoever changes them (the preferences, a check mark).
    connect(&m_settings, &SettingsModel::changed, this, [this](const Settings& s) { m_menu.show(s); });
}

bool MainWindow::askForReceiverAtFirstStart()
{
    // An existing ini skips the dialog; with no ini, a cancelled dialog ends the start.
    if (QFileInfo::exists(m_files.ini()) || m_receiverSetup->firstStart())
        return true;
    m_life = Life::Closed; // nothing was loaded, so nothing is saved
    return false;
}

void MainWindow::load()
{
    // Translate first: the output's caption below and any later text read the translated titles.
    translateMainWindow(*this, m_texts, m_services.installation.languageFile);
    m_output->setMenuCaption(
        m_menu.stream.outputMenu->title()); // the output's status names its menu as shown
    applySettings();
    // setChecked does not emit triggered, so the check mark from the settings has to be applied to
    // the window here.
    if (m_menu.view.alwaysOnTop->isChecked())
        m_modes->applyAlwaysOnTop();
    // The channel list must be loaded before the last channel can be selected in the tree.
    m_channelList->load();
    const Settings& settings = m_settings.value();
    if (!settings.lastPlayed.isEmpty() && settings.playsLastChannelAtStart()) {
        m_channels->tree().select(settings.lastPlayed);
        m_channelList->activateSelected();
    }
}

void MainWindow::applySettings()
{
    const SettingsStore::Loaded loaded = m_store.load();
    m_settings.replace(loaded.settings);
    // The warning names the ini path and the store's error text; the settings applied are whatever
    // load returned.
    if (!loaded.readable)
        m_services.dialogs.message(
            QStringLiteral("%1 cannot be read (%2). The defaults are used, and the file "
                           "is left as it is.")
                .arg(m_files.ini(), loaded.error),
            QStringLiteral("Orvane"), Dialogs::Icon::Warning);
    m_menu.show(m_settings.value());
    m_viewMenu->showPanels(m_settings.value());
    // Geometry before the layout, so the layout fits the restored size.
    applyGeometry();
    m_layout->apply();
}

void MainWindow::applyGeometry()
{
    const Twips tw(this);
    const WindowTwips& g = m_settings.value().window;
    // At least one pixel each way, so a zero or negative stored size cannot make an empty window;
    // the position is taken as stored.
    resize(std::max(1, tw.toPxX(int(g.width))), std::max(1, tw.toPxY(int(g.height))));
    move(tw.toPxX(int(g.left)), tw.toPxY(int(g.top)));
}

void MainWindow::saveSettings()
{
    // The size without the window manager's frame, the position with it; in fullscreen or
    // maximised, what the window will come back to.
    const Twips tw(this);
    const bool normal = !(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized));
    const QRect inner = normal ? geometry() : normalGeometry();
    const QPoint at = normal ? frameGeometry().topLeft() : normalGeometry().topLeft();
    // WindowTwips takes width, height, top and left in that order, all in twips.
    const WindowTwips window{double(tw.fromPxX(inner.width())), double(tw.fromPxY(inner.height())),
                             double(tw.fromPxY(at.y())), double(tw.fromPxX(at.x()))};
    m_settings.update([&window](Settings& s) { s.window = window; });
    QString error;
    // The settings model keeps the new window even if writing fails.
    if (!m_store.save(m_settings.value(), &error))
        m_services.dialogs.message(QStringLiteral("The settings could not be saved: %1").arg(error),
                                   QStringLiteral("Orvane"), Dialogs::Icon::Warning);
}

void MainWindow::updateChannels()
{
    m_modes->withDialog([this] {
        ChannelUpdateDialog dialog(
            {m_services.transport, [this] { return ReceiverAddress::of(m_settings.value()); },
             m_services.dialogs, m_settings.value().fetchesRecordings(), m_files.channels(), m_family},
            m_menu.options.updateChannels->text(),
            translationsOf(m_services.installation.languageFile, TextWindow::Channels), this);
        return dialog.exec();
    });
    // Reloaded whatever the dialog returned, even after a cancel.
    m_channelList->reload();
}

void MainWindow::beginUnload()
{
    m_life = Life::Unloading;
    // Playback is stopped and the player cleared first, so the player may release a recording
    // file.
    m_session->stopAll();
    m_mediaControls->stopProgress();
    m_player.clear();
    // Checked before saving, and the file is moved only after the settings and channels are
    // written, so a slow move cannot keep them from being saved.
    const bool recordingPending = m_output->hasTemporaryFile();
    saveSettings();
    m_channelList->saveAtExit();
    if (!recordingPending || m_output->moveTemporaryFile())
        finishUnload();
    else
        m_unloadMove.start(); // the player may still hold the recording: wait for it, a little
}

void MainWindow::finishUnload()
{
    // Also stops the retry timer when called from the destructor or after the last try.
    m_life = Life::Closed;
    m_unloadMove.stop();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_life == Life::Open)
        beginUnload();
    // Ignored while unloading: the retry timer closes the window once the recording is moved or
    // the tries run out.
    if (m_life == Life::Closed)
        event->accept();
    else
        event->ignore();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Null until the constructor has made it, after buildParts has already resized the window.
    if (m_layout)
        m_layout->apply();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Maximise, fullscreen and restore also re-apply the layout.
    if (event->type() == QEvent::WindowStateChange && m_layout)
        m_layout->apply();
}
