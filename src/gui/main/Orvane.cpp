/*
 * Builds the main window by hand, placing each widget in twips, and runs its load, layout,
 * settings, channel list and unload. The constructor builds the panels and status bar, wires the
 * menu and mini control, sets the timers and makes the player on the picture's native window.
 * Form_Load is a separate step that installs the click hook and reads the settings and channels.
 * Form_Unload runs once, from closeEvent or else from the destructor. Every resize or window-state
 * change runs Form_Resize, which measures the widgets in twips, hands them to computeLayout and
 * applies the result. The menu's check marks hold the on/off settings between loadini and saveini.
 */
#include "Orvane.h"

#include "MouseActivationHook.h"
#include "Panels.h"
#include "Twips.h"
#include "WidgetMover.h"
#include "ZOrder.h"
#include "channels/getchans.h"
#include "output/OutputFile.h"
#include "settings/SettingsStore.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// How long the unload waits for the player to let go of a recording before it gives up on
// moving it (the file then keeps its temporary name): 25 tries, 200 ms apart.
constexpr int kUnloadMoveTries = 25;
constexpr int kUnloadMoveRetryMs = 200;

// Creates a widget under the given parent and names it. With a parent, Qt's parent owns and
// deletes it.
template <typename W> W* child(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = child<QLabel>(parent, name);
    l->setText(text);
    return l;
}

// Both Window and Base are set, so plain widgets and text views, which paint Base, get the same
// background. Without autoFillBackground a plain QWidget would not paint its Window colour at all.
void setColours(QWidget* w, const QColor& back, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont makeFont(const char* family, int pointSize, bool bold = false)
{
    QFont f(QLatin1String(family), pointSize);
    f.setBold(bold);
    return f;
}

} // namespace

Orvane::Orvane(ProgramFiles files, OrvaneServices services, QWidget* parent)
    : QMainWindow(parent), m_files(std::move(files)), m_services(std::move(services)), m_menu(menuBar()),
      m_tree(nullptr)
{
    setObjectName(QStringLiteral("Orvane"));
    setWindowTitle(QStringLiteral("Orvane"));
    // Form_Load puts a time stamp in front of this name.
    m_state.Text9 = QStringLiteral("zotmpout.out");
    // The panels must exist first: connectMenu wires mcmin and mcplus, and the tree and mover
    // below wrap TreeView2 and ccont.
    buildPanels();
    connectMenu();

    for (QTimer* timer : {&Timer1, &Timer2})
        timer->setInterval(0); // armed by setting their interval
    Timer3.setInterval(2000);
    Timer4.setInterval(1000);
    Timer5.setInterval(2500);
    tmrTween.setInterval(1);
    // Only Timer4 and tmrTween get handlers here.
    connect(&Timer4, &QTimer::timeout, this, &Orvane::Timer4_Timer);
    connect(&tmrTween, &QTimer::timeout, this, &Orvane::tmrTween_Timer);
    m_tree = ChannelTree(TreeView2);
    m_ccontMover = std::make_unique<WidgetMover>(ccont);
    connectPlayback();

    // winId() on a widget marked WA_NativeWindow gives that widget's own native window, so the
    // player draws into the picture area only.
    m_player = m_services.makePlayer(VLCPlugin1->winId());
}

Orvane::~Orvane()
{
    // When closeEvent has already unloaded, the flag keeps this from running it again.
    if (!m_unloaded)
        Form_Unload();
}

void Orvane::buildPanels()
{
    const Twips tw(this);
    // setCentralWidget gives the main window ownership of the parentless client.
    client = child<QWidget>(nullptr, "client");
    setCentralWidget(client);
    setColours(client, Colours::Panel, Colours::Text);

    ccont = new HeaderPanel(client, "ccont");
    tw.place(ccont, {-15, 0, 3555, 5865});
    Label1 = label(ccont, "Label1", QStringLiteral("Channel List"));
    Label1->setFont(makeFont("Verdana", 8, true));
    Label1->setStyleSheet(QStringLiteral("color: white"));
    tw.place(Label1, {630, 210, 2385, 270});
    Label7 = new ClickLabel(ccont, "Label7");
    Label7->onClick = [this] { Label7_Click(); };
    tw.place(Label7, {3060, 150, 330, 315});
    TreeView2 = child<QTreeWidget>(ccont, "TreeView2");
    TreeView2->setHeaderHidden(true);
    TreeView2->setFrameShape(QFrame::NoFrame);
    setColours(TreeView2, Colours::Panel, Colours::Text);
    tw.place(TreeView2, {195, 510, 3225, 2535});

    // The EPG frame is a child of the channel column, so it slides with it.
    epgframe = new HeaderPanel(ccont, "epgframe");
    tw.place(epgframe, {15, 3090, 3510, 2700});
    Label10 = label(epgframe, "Label10", QStringLiteral("EPG Overview"));
    Label10->setFont(makeFont("Verdana", 8, true));
    Label10->setStyleSheet(QStringLiteral("color: white"));
    tw.place(Label10, {660, 210, 2385, 270});
    Label11 = new ClickLabel(epgframe, "Label11");
    tw.place(Label11, {3060, 120, 330, 315});
    oepgdesc = child<QPlainTextEdit>(epgframe, "oepgdesc");
    oepgdesc->setReadOnly(true);
    oepgdesc->setFrameShape(QFrame::NoFrame);
    tw.place(oepgdesc, {285, 495, 3135, 2055});
    oepgpad = child<QWidget>(epgframe, "oepgpad");
    tw.place(oepgpad, {187, 495, 165, 2055});

    // The picture: a native window of its own that the player draws into.
    VLCPlugin1 = child<QWidget>(client, "VLCPlugin1");
    // WA_DontCreateNativeAncestors keeps the parents ordinary widgets while this one becomes
    // native.
    VLCPlugin1->setAttribute(Qt::WA_DontCreateNativeAncestors);
    VLCPlugin1->setAttribute(Qt::WA_NativeWindow);
    setColours(VLCPlugin1, Qt::black, Qt::white);
    tw.place(VLCPlugin1, {3540, -15, 7755, 5505});

    Slider1 = child<QSlider>(client, "Slider1");
    Slider1->setOrientation(Qt::Horizontal);
    Slider1->setRange(0, 1000);
    tw.place(Slider1, {3480, 5400, 7275, 435});
    MMControl1 = child<QWidget>(client, "MMControl1");
    tw.place(MMControl1, {10800, 5460, 435, 405});
    MMPause = new GlyphButton(MMControl1, "MMPause");
    MMPause->setText(QStringLiteral(";"));
    tw.place(MMPause, {0, 0, 370, 370});
    // Form_Resize shows these again when the layout reports media visible.
    Slider1->hide();
    MMControl1->hide();

    buildStatusBar();

    // Panels over the picture must be native windows too, or the picture would cover them.
    minicontrol = child<QWidget>(client, "minicontrol");
    minicontrol->setAttribute(Qt::WA_NativeWindow);
    setColours(minicontrol, Colours::Panel, Colours::Text);
    tw.place(minicontrol, {10980, 0, 255, 465});
    mcmin = child<QToolButton>(minicontrol, "mcmin");
    mcmin->setArrowType(Qt::UpArrow);
    tw.place(mcmin, {0, 0, 255, 240});
    mcplus = child<QToolButton>(minicontrol, "mcplus");
    mcplus->setArrowType(Qt::DownArrow);
    tw.place(mcplus, {0, 240, 255, 240});
    minicontrol->hide();

    Picture2 = child<QWidget>(client, "Picture2");
    Picture2->setAttribute(Qt::WA_NativeWindow);
    setColours(Picture2, Qt::black, Colours::Accent);
    tw.place(Picture2, {3660, 300, 7395, 4335});
    Label9 = label(Picture2, "Label9", m_state.transt[10]);
    Label9->setFont(makeFont("Tahoma", 10));
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setWordWrap(true);
    // Raising Picture2 and then minicontrol leaves the mini control on top of both the overlay and
    // the picture.
    Picture2->raise();
    minicontrol->raise();

    workpad = child<QWidget>(client, "workpad");
    tw.place(workpad, {1440, 6240, 11475, 6795});
    workpad->hide();

    resize(tw.toPxX(LayoutConstants::DefaultWidth), tw.toPxY(LayoutConstants::DefaultHeight));
}

void Orvane::buildStatusBar()
{
    const Twips tw(this);
    statbarx = child<QWidget>(client, "statbarx");
    tw.place(statbarx, {0, 5820, 11355, 375});
    Line1 = child<QWidget>(statbarx, "Line1");
    setColours(Line1, Colours::Accent, Colours::Accent);
    tw.place(Line1, {-15, 0, 11355, 15});

    struct Field
    {
        int left;
        int width;
    };
    // Entry 0 is never read: the loop runs from 1 to 7, so fields[i] lines up with sbx[i].
    constexpr Field fields[8] = {{0, 0},      {120, 4875}, {5100, 795}, {6000, 795},
                                 {6900, 795}, {7800, 795}, {7500, 195}, {9600, 1500}};
    for (int i = 1; i <= 7; ++i) {
        sbx[i] = label(statbarx, "sbx");
        // Each label is renamed sbx1 to sbx7 after creation.
        sbx[i]->setObjectName(QStringLiteral("sbx%1").arg(i));
        sbx[i]->setFont(makeFont("Tahoma", 7));
        tw.place(sbx[i], {fields[i].left, 90, fields[i].width, i == 1 ? 165 : 195});
    }
    sbx[6]->setFont(makeFont("Small Fonts", 6));
    sbx[1]->setStyleSheet(QStringLiteral("color: rgb(128, 128, 255)"));
    netind = label(statbarx, "netind");
    tw.place(netind, {8820, 75, 405, 210});
    lockind = label(statbarx, "lockind");
    tw.place(lockind, {9300, 75, 405, 210});
}

void Orvane::connectMenu()
{
    connect(m_menu.mexit, &QAction::triggered, this, &Orvane::mexit_Click);
    connect(m_menu.saveexit, &QAction::triggered, this, &Orvane::saveexit_Click);
    connect(m_menu.statbar, &QAction::triggered, this, &Orvane::statbar_Click);
    connect(m_menu.miniconter, &QAction::triggered, this, &Orvane::miniconter_Click);
    connect(m_menu.resscr, &QAction::triggered, this, &Orvane::resscr_Click);
    connect(m_menu.onatop, &QAction::triggered, this, &Orvane::onatop_Click);
    connect(m_menu.updatechannels, &QAction::triggered, this, &Orvane::updatechannels_Click);
    connect(m_menu.chanlist, &QAction::triggered, this, &Orvane::chanlist_Click);
    // The menu's channel entries share the mini control buttons' handlers: up goes to mcmin, down
    // to mcplus.
    connect(m_menu.mchanup, &QAction::triggered, this, &Orvane::mcmin_Click);
    connect(m_menu.mchandown, &QAction::triggered, this, &Orvane::mcplus_Click);
    connect(mcmin, &QToolButton::clicked, this, &Orvane::mcmin_Click);
    connect(mcplus, &QToolButton::clicked, this, &Orvane::mcplus_Click);
    connect(m_menu.mfullscreen, &QAction::triggered, this,
            [this] { pressPlayerKey(*m_player, QStringLiteral("key-fullscreen")); });
}

void Orvane::Form_Load()
{
    // Clicks reach MouseClicked only while the hook exists, from here until Form_Unload resets it.
    // MouseClicked reads the cursor position itself.
    m_hook = std::make_unique<MouseActivationHook>(this, [this] { MouseClicked(); });
    translateme();
    const QTime now = m_services.clock.now();
    m_state.Text9 = timeStampPrefix(now.hour(), now.minute(), now.second()) + m_state.Text9;
    setColours(oepgdesc, Colours::Panel, Colours::Text);
    setColours(oepgpad, Colours::Panel, Colours::Text);
    // loadini must come first: it sets the onatop check mark read next, and the login, port and
    // list settings loadchannels needs.
    loadini();
    if (m_menu.onatop->isChecked())
        makeTopmost(this);
    loadchannels();
    // From here on a failing step does not stop the load.
    if (!m_settings.Text1.isEmpty() && m_settings.s_startplay == QLatin1String("1")) {
        // If the stored channel is not found, the double-click handler still runs on whatever item
        // is current.
        if (QTreeWidgetItem* last = m_tree.find(m_settings.Text1))
            TreeView2->setCurrentItem(last);
        TreeView2_DblClick();
    }
}

void Orvane::Form_Unload()
{
    if (m_unloaded)
        return;
    // The flag is set first, so a second call from the destructor after closeEvent returns at
    // once.
    m_unloaded = true;
    for (QTimer* timer : {&Timer1, &Timer2, &Timer3, &Timer5, &tmrTween, &m_showPlayer})
        timer->stop();
    // Playback is stopped and the playlist cleared before the move attempts, so the player can
    // release the recording file.
    m_player->stop();
    m_player->playlistClear();
    // Timer4 is only a marker that the temporary output still has to be moved. The loop below
    // calls Timer4_Timer itself and stops once it reports success.
    if (QFileInfo::exists(temporaryOutputPath(m_settings.s_vpath)))
        Timer4.start(1000);
    saveini();
    if (QFileInfo::exists(m_files.channels()))
        saveChannelTree();
    // A recording that keeps its temporary name would be overwritten by the next one, so the
    // move is waited for even when there is no channel list to save; but not for ever.
    for (int tries = 0; Timer4.isActive(); ++tries) {
        Timer4_Timer();
        if (!Timer4.isActive() || tries + 1 >= kUnloadMoveTries)
            break;
        m_services.clock.sleep(kUnloadMoveRetryMs);
    }
    // Reached also when every try failed; the recording then keeps its temporary name.
    Timer4.stop();
    m_hook.reset();
}

void Orvane::Timer4_Timer()
{
    // Stopping Timer4 on success ends both this timer and the unload loop.
    if (moveTemporaryOutput(m_settings.s_vpath, m_state.Text9))
        Timer4.stop();
}

void Orvane::loadini()
{
    const Twips tw(this);
    // With no screen, a 1024 × 768 pixel screen is assumed; its size goes to the store in twips,
    // and the load also fills geometry.
    const QSize screenPx = screen() ? screen()->geometry().size() : QSize(1024, 768);
    WindowTwips geometry;
    m_settings = SettingsStore(m_files.ini(), m_files.folder)
                     .load(QSizeF(tw.fromPxX(screenPx.width()), tw.fromPxY(screenPx.height())), &geometry);
    const Settings& s = m_settings;

    // The entry shows only when the path names an existing file.
    m_menu.mmpc->setVisible(!s.s_mpcpath.isEmpty() && QFileInfo(s.s_mpcpath).isFile());
    for (int i = 0; i < 5; ++i) {
        // A user command labelled "-" is hidden; preset labels are always set.
        const bool shown = s.s_ulab[i] != QLatin1String("-");
        if (shown)
            m_menu.ucomm[i]->setText(s.s_ulab[i]);
        m_menu.ucomm[i]->setVisible(shown);
        m_menu.upreset[i]->setText(s.s_plab[i]);
    }
    m_menu.strout->menuAction()->setVisible(s.s_showopt);
    m_menu.autotoggle->setChecked(s.autotoggle);
    m_menu.saveexit->setChecked(s.saveexit);
    m_menu.chanlist->setChecked(s.chanlist);
    if (!s.chanlist)
        ccont->move(tw.toPxX(-LayoutConstants::ChannelColumnWidth), ccont->y());
    m_menu.epgover->setChecked(s.epgover);
    if (!s.epgover)
        epgframe->resize(epgframe->width(), 0);
    m_menu.statbar->setChecked(s.statbar);
    statbarx->setVisible(s.statbar);
    m_menu.miniconter->setChecked(s.miniconter);
    minicontrol->setVisible(s.miniconter);
    m_menu.msmedia->setChecked(s.msmedia);
    m_menu.onatop->setChecked(s.onatop);
    applyGeometry(geometry);
    // Called explicitly because the resize in applyGeometry raises no resize event when the size
    // is unchanged.
    Form_Resize();
}

void Orvane::saveini()
{
    Settings& s = m_settings;
    // The menu's check marks are the live on/off settings.
    s.autotoggle = m_menu.autotoggle->isChecked();
    s.saveexit = m_menu.saveexit->isChecked();
    s.chanlist = m_menu.chanlist->isChecked();
    s.epgover = m_menu.epgover->isChecked();
    s.statbar = m_menu.statbar->isChecked();
    s.miniconter = m_menu.miniconter->isChecked();
    s.msmedia = m_menu.msmedia->isChecked();
    s.onatop = m_menu.onatop->isChecked();
    SettingsStore(m_files.ini(), m_files.folder).save(s, windowTwips());
}

WindowTwips Orvane::windowTwips() const
{
    // The size without the window manager's frame, which only the shown window knows.
    const Twips tw(this);
    // move() places the frame's corner, so applyGeometry puts the window back where frameGeometry
    // found it.
    const QPoint at = frameGeometry().topLeft();
    return {double(tw.fromPxX(width())), double(tw.fromPxY(height())), double(tw.fromPxY(at.y())),
            double(tw.fromPxX(at.x()))};
}

void Orvane::applyGeometry(const WindowTwips& g)
{
    const Twips tw(this);
    // The stored twips are truncated to whole numbers before conversion.
    resize(tw.toPxX(int(g.width)), tw.toPxY(int(g.height)));
    move(tw.toPxX(int(g.left)), tw.toPxY(int(g.top)));
}

void Orvane::Form_Resize()
{
    const Twips tw(this);
    LayoutInput in;
    in.windowWidth = tw.fromPxX(width());
    in.windowHeight = tw.fromPxY(height());
    in.innerHeight = tw.fromPxY(client->height());
    in.minimized = isMinimized();
    in.chanlist = m_menu.chanlist->isChecked();
    in.statbar = m_menu.statbar->isChecked();
    in.epgover = m_menu.epgover->isChecked();
    in.msmedia = m_menu.msmedia->isChecked();
    in.timer5Enabled = Timer5.isActive();
    in.playerTop = tw.fromPxY(VLCPlugin1->y());
    in.ccontTop = tw.fromPxY(ccont->y());
    in.sliderHeight = tw.fromPxY(Slider1->height());
    in.mmcontrolWidth = tw.fromPxX(MMControl1->width());
    in.epgframeHeight = tw.fromPxY(epgframe->height());
    in.minicontrolWidth = tw.fromPxX(minicontrol->width());
    in.workpadWidth = tw.fromPxX(workpad->width());
    in.workpadHeight = tw.fromPxY(workpad->height());
    // Twips per pixel, for computeLayout's own rounding.
    in.px = tw.perPixelX();
    in.py = tw.perPixelY();
    const LayoutResult out = computeLayout(in);

    // Visibility, menu enabling and the column width are applied even when the layout places
    // nothing else.
    Slider1->setVisible(out.mediaVisible);
    MMControl1->setVisible(out.mediaVisible);
    for (QAction* entry : {m_menu.mplaypause, m_menu.mback, m_menu.mforward})
        entry->setEnabled(out.mediaMenusEnabled);
    ccont->resize(tw.toPxX(out.ccontWidth), ccont->height());
    if (!out.placed)
        return;
    if (out.windowWidth != in.windowWidth || out.windowHeight != in.windowHeight) {
        resize(tw.toPxX(out.windowWidth), tw.toPxY(out.windowHeight));
        // Placing now would use the old size; the resize event calls Form_Resize again with the
        // new one.
        return; // the resize lays the window out again
    }
    tw.place(VLCPlugin1, out.player);
    ccont->resize(ccont->width(), tw.toPxY(out.ccontHeight));
    epgframe->move(epgframe->x(), tw.toPxY(out.epgframeTop));
    TreeView2->resize(TreeView2->width(), tw.toPxY(out.treeHeight));
    tw.place(Slider1, out.slider);
    tw.place(MMControl1, out.mmcontrol);
    tw.place(Picture2, out.picture2);
    Label9->setGeometry(Picture2->rect());
    statbarx->setGeometry(0, tw.toPxY(out.statbarTop), tw.toPxX(out.statbarWidth), statbarx->height());
    // The accent line is one pixel wider than the status bar.
    Line1->resize(statbarx->width() + 1, Line1->height());
    workpad->move(tw.toPxX(out.workpadLeft), tw.toPxY(out.workpadTop));
    minicontrol->move(tw.toPxX(out.minicontrolLeft), minicontrol->y());
}

void Orvane::statbar_Click()
{
    // The action is checkable, so its check mark has already changed when this runs.
    statbarx->setVisible(m_menu.statbar->isChecked());
    Form_Resize();
}

void Orvane::miniconter_Click()
{
    minicontrol->setVisible(m_menu.miniconter->isChecked());
}

void Orvane::resscr_Click()
{
    const Twips tw(this);
    setWindowState(Qt::WindowNoState);
    // The window is taken out of maximised or full screen, given the default size and centred by
    // its frame. On a 1920-pixel-wide screen with an 800-pixel frame, x is 960 − 400 = 560.
    resize(tw.toPxX(LayoutConstants::DefaultWidth), tw.toPxY(LayoutConstants::DefaultHeight));
    const QSize screenPx = screen() ? screen()->geometry().size() : QSize(1024, 768);
    const QRect frame = frameGeometry();
    move(screenPx.width() / 2 - frame.width() / 2, screenPx.height() / 2 - frame.height() / 2);
}

void Orvane::MouseClicked()
{
    // Two activations inside the picture within a second take the window out of Always On Top.
    const Twips tw(this);
    const QPoint at = client->mapFromGlobal(QCursor::pos());
    const int x = tw.fromPxX(at.x());
    const int y = tw.fromPxY(at.y());
    const TwipsRect player = tw.of(VLCPlugin1);
    // The test includes the picture's edges; a click outside it does not update clicktime either.
    if (x < player.left || x > player.left + player.width || y < player.top || y > player.top + player.height)
        return;
    const QTime now = m_services.clock.now();
    const QTime last = QTime::fromString(m_state.clicktime, QStringLiteral("HH:mm:ss"));
    // The times are whole seconds, so clicks at 12:00:00.9 and 12:00:01.1 count, and so do
    // 12:00:00.0 and 12:00:01.9. A pair spanning midnight gives a negative secsTo and does not
    // count.
    if (last.isValid() && last.secsTo(now) >= 0 && last.secsTo(now) <= 1) {
        makeNotTopmost(this);
        m_menu.onatop->setChecked(false);
    }
    m_state.clicktime = now.toString(QStringLiteral("HH:mm:ss"));
}

void Orvane::onatop_Click()
{
    // The menu has already moved the check mark.
    if (m_menu.onatop->isChecked())
        makeTopmost(this);
    else
        makeNotTopmost(this);
}

QByteArray Orvane::OpenURLGet(const QString& sUrl, const QString& /*ParamName*/,
                              const QString& /*ParamValue*/)
{
    // Only the address reaches the fetcher; the response comes back as raw bytes.
    return m_services.fetcher.get(sUrl);
}

void Orvane::showNetworkStatus(const QString& scanResult)
{
    const bool ok = isConnected(scanResult);
    sbx[7]->setText(ok ? QStringLiteral("NETWORK OK") : QStringLiteral("NETWORK ERROR"));
    netind->setPixmap(statusPicture(ok ? QStringLiteral("neton") : QStringLiteral("netoff")));
}

void Orvane::loadchannels()
{
    setColours(TreeView2, Colours::Panel, Colours::Text);
    const bool exists = QFileInfo::exists(m_files.channels());
    TreeView2->setEnabled(exists);
    // Without a channels file the tree stays disabled, and neither the network check nor loading
    // runs.
    if (!exists)
        return;
    showNetworkStatus(ScanIpTwice(m_settings.login, m_settings.s_port3, m_services.pinger));
    // The message is shown when offlinecheck returns any non-empty text.
    if (!offlinecheck(m_services.pinger).isEmpty())
        m_services.prompts.message(m_state.transt[5]);

    QFile file(m_files.channels());
    file.open(QIODevice::ReadOnly);
    ChannelList list = readChannelFile(file.readAll(), m_settings.s_audiolist, m_settings.s_videolist);
    // Painting is paused while the tree fills, so it is not redrawn after each item.
    TreeView2->setUpdatesEnabled(false);
    m_tree.addFromFile(list);
    // The root node is added after the file's nodes.
    m_tree.add(nullptr, list.rootKey, QStringLiteral("Dreambox"), 9);
    TreeView2->setUpdatesEnabled(true);
    ListView1 = std::move(list.table);
    // saveChannelTree passes this count back to firstNodes.
    m_state.Text2 = QString::number(list.nodes.size());
    m_player->setAutoLoop(true);
    TreeView2->show();
}

void Orvane::saveChannelTree()
{
    const QByteArray bytes = writeChannelFile(m_tree.firstNodes(m_state.Text2.toInt()), ListView1);
    QSaveFile file(m_files.channels());
    // QSaveFile writes to a temporary file and replaces the channels file only on commit. If
    // opening or a full write fails, the old file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

void Orvane::updatechannels_Click()
{
    // The window leaves Always On Top while the modal dialog runs, and returns to it afterwards
    // only if the menu still says so.
    makeNotTopmost(this);
    {
        getchans dialog({m_services.fetcher, m_services.pinger, m_services.prompts, m_settings.login,
                         m_settings.s_port3, m_settings.s_showrecordings == QLatin1String("1"),
                         m_files.channels()},
                        m_menu.updatechannels->text(), this);
        dialog.exec();
    }
    if (m_menu.onatop->isChecked())
        makeTopmost(this);
    // The tree and table are emptied before loadchannels reads the file the dialog may have
    // rewritten.
    m_tree.clear();
    ListView1.clear();
    loadchannels();
}

void Orvane::stepChannel(int offset)
{
    // If the stored channel or its sibling is not found, the current item stays and is played
    // again.
    if (QTreeWidgetItem* playing = m_tree.find(m_settings.Text1))
        if (QTreeWidgetItem* next = ChannelTree::sibling(playing, offset))
            TreeView2->setCurrentItem(next);
    TreeView2_DblClick();
}

void Orvane::chanlist_Click()
{
    // The menu has already moved the check mark.
    const Twips tw(this);
    if (!m_menu.chanlist->isChecked()) {
        // Hiding slides the column left by its full width. Showing first restores the width, then
        // slides it back to -15, its place in the built layout.
        m_tween.start(m_ccontMover.get(), -tw.fromPxX(ccont->width()), 0, QStringLiteral("easeinquart"), 40);
    } else {
        ccont->resize(tw.toPxX(LayoutConstants::ChannelColumnWidth), ccont->height());
        m_tween.start(m_ccontMover.get(), -15, 0, QStringLiteral("easeinquart"), 40);
    }
    // tmrTween ticks every millisecond until the tween reports it is finished.
    tmrTween.start();
}

void Orvane::Label7_Click()
{
    // Triggering the action toggles its check mark and runs chanlist_Click, just as the menu entry
    // does.
    m_menu.chanlist->trigger();
}

void Orvane::tmrTween_Timer()
{
    if (m_tween.tick())
        return;
    tmrTween.stop();
    // Once the slide ends, the EPG overview collapses again if it is off, and the window is laid
    // out anew.
    if (!m_menu.epgover->isChecked())
        epgframe->resize(epgframe->width(), 0);
    Form_Resize();
}

void Orvane::translateme() {}

void Orvane::toggleFullscreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void Orvane::closeEvent(QCloseEvent* event)
{
    // The window waits here for the unload, which can include up to about 4.8 s of retries for the
    // recording.
    Form_Unload();
    event->accept();
}

void Orvane::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Runs after the base class so the client widget already has its new size.
    Form_Resize();
}

void Orvane::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}
