// The main window's playing of channels: the zap, the programme-map poll, the player's start,
// its controls, and the programme guide that follows.
#include "Orvane.h"

#include "Panels.h"
#include "Twips.h"
#include "WidgetMover.h"
#include "common/Cp1252.h"
#include "epg/Guide.h"
#include "media/MediaType.h"
#include "output/OutputFile.h"
#include "playback/PlayerStart.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>

namespace {

// Gives the seventh character of a node key, or a null QChar when the key has six characters or
// fewer. Callers compare it with 'F' and 'X', and a null QChar matches neither. The payload that
// callers read starts right after it, at index 7.
QChar typeLetter(const QString& key)
{
    return key.size() > 6 ? key[6] : QChar();
}

} // namespace

// Wires the timers, the tree, the Enter keys, the player menu entries, the slider and the guide
// panel to their handlers. It also creates m_epgMover, which epgover_Click needs. The lambdas
// dereference m_player only when they fire, so the player must exist by then, not at connect time.
void Orvane::connectPlayback()
{
    m_epgMover = std::make_unique<WidgetMover>(epgframe);
    // Single shot, so each StartPlayer reveals the picture once; a second start before it fires
    // restarts the delay.
    m_showPlayer.setSingleShot(true);
    connect(&m_showPlayer, &QTimer::timeout, this, &Orvane::showPlayer);
    connect(&Timer1, &QTimer::timeout, this, &Orvane::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &Orvane::Timer2_Timer);
    connect(&Timer5, &QTimer::timeout, this, &Orvane::Timer5_Timer);
    connect(TreeView2, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView2_DblClick(); });
    // Both Return and keypad Enter go through Form_KeyDown as code 13, the only code it acts on.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] { Form_KeyDown(13); });
    }

    // The action strings are literals with static storage, so capturing the pointer stays valid
    // for the life of the connection.
    const auto press = [this](QAction* entry, const char* action) {
        connect(entry, &QAction::triggered, this,
                [this, action] { pressPlayerKey(*m_player, QLatin1String(action)); });
    };
    press(m_menu.togglesoundtrack, "key-audio-track");
    press(m_menu.togglesubs, "key-subtitle-track");
    press(m_menu.mvolup, "key-vol-up");
    press(m_menu.mvoldown, "key-vol-down");
    press(m_menu.snapshot, "key-snapshot");
    const QString up = QStringLiteral("key-vol-up");
    const QString down = QStringLiteral("key-vol-down");
    // Each entry sets the player's volume and then presses the listed keys in order. For mvl75
    // that is setVolume(150), then key-vol-down, then key-vol-up.
    const std::pair<QAction*, std::pair<int, QStringList>> levels[] = {
        {m_menu.mvl100, {200, {up}}},      {m_menu.mvl75, {150, {down, up}}},
        {m_menu.mvl50, {100, {down, up}}}, {m_menu.mvl25, {50, {down, up}}},
        {m_menu.mvl0, {0, {down}}},
    };
    for (const auto& [entry, level] : levels)
        connect(entry, &QAction::triggered, this,
                [this, level] { setVolumeLevel(level.first, level.second); });
    // The three aspect entries behave as one exclusive group: triggering one checks it and
    // unchecks the other two. aspectOption reads them at the next player start.
    for (QAction* aspect : {m_menu.ar1, m_menu.ar2, m_menu.ar3}) {
        connect(aspect, &QAction::triggered, this, [this, aspect] {
            for (QAction* other : {m_menu.ar1, m_menu.ar2, m_menu.ar3})
                other->setChecked(other == aspect);
        });
    }
    connect(m_menu.mplaypause, &QAction::triggered, this, &Orvane::MMPause_Click);
    connect(MMPause, &QToolButton::clicked, this, &Orvane::MMPause_Click);
    connect(m_menu.mback, &QAction::triggered, this, &Orvane::mback_Click);
    connect(m_menu.mforward, &QAction::triggered, this, &Orvane::mforward_Click);
    connect(Slider1, &QSlider::sliderPressed, this, &Orvane::Slider1_MouseDown);
    connect(Slider1, &QSlider::sliderMoved, this, &Orvane::Slider1_Scroll);
    connect(Slider1, &QSlider::sliderReleased, this, &Orvane::Slider1_MouseUp);
    connect(m_menu.epgover, &QAction::triggered, this, &Orvane::epgover_Click);
    // The click goes through epgover's trigger so the check mark moves before epgover_Click reads
    // it.
    Label11->onClick = [this] { Label11_Click(); };
}

// Running output is derived from the menu alone: start disabled and stop enabled at the same time.
bool Orvane::outputRunning() const
{
    return !m_menu.strstart->isEnabled() && m_menu.strstop->isEnabled();
}

void Orvane::TreeView2_DblClick()
{
    QTreeWidgetItem* node = TreeView2->currentItem();
    if (!node)
        return;
    const QString key = ChannelTree::key(node);
    const QString text = node->text(0);
    // Payload is the part of the key after the type letter.
    const QString payload = key.mid(7);
    const QChar type = typeLetter(key);

    // A folder node with no children is only expanded, under a busy cursor; no zap takes place.
    if (type == u'F' && node->childCount() == 0) {
        // The receiver's disk: listing its folders is the media browser's part.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        node->setExpanded(true);
        QApplication::restoreOverrideCursor();
        return;
    }
    // Ignores any folder, any node whose text equals its payload, and any payload whose second
    // colon-separated field is "64". For example, "x:64:y" stops here. A payload with no colon
    // gives an empty field and passes.
    if (type == u'F' || text == payload || payload.split(u':').value(1) == QLatin1String("64"))
        return;

    // Pending polls, guide fetches and progress ticks are stopped first, so none of them acts on
    // the previous channel while the zap is set up.
    Timer1.stop();
    Timer1.setInterval(0);
    Timer2.stop();
    Timer2.setInterval(0);
    Timer5.stop();
    m_state.Text3.clear();
    m_state.Text5.clear();

    // The status bar shows the result even when the receiver is unreachable; in that case nothing
    // else changes.
    const QString reachable = ScanIpTwice(m_settings.login, m_settings.s_port3, m_services.pinger);
    showNetworkStatus(reachable);
    if (!isConnected(reachable))
        return;

    // Waits 1, 2 and then 3 seconds (6 at most). After each wait it calls Timer4_Timer to move the
    // file, and it stops early once the temporary file is gone.
    if (QFileInfo::exists(temporaryOutputPath(m_settings.s_vpath))) {
        // An output runs: let the player go of its file and give the file its name first.
        Picture2->show();
        m_player->stop();
        m_player->playlistClear();
        for (const int wait : {1000, 2000, 3000}) {
            m_services.clock.sleep(wait);
            Timer4_Timer();
            if (!QFileInfo::exists(temporaryOutputPath(m_settings.s_vpath)))
                break;
        }
    }

    oepgdesc->setPlainText(m_state.transt[8]);
    for (QAction* entry : {m_menu.streamdata, m_menu.snapshot, m_menu.savepls, m_menu.mmpc})
        entry->setEnabled(false);
    Label9->setText(m_state.transt[1]);
    sbx[1]->setToolTip(QString());
    for (int i = 1; i <= 6; ++i)
        sbx[i]->clear();

    // Settings.Text1 now holds the node key; Timer1_Timer and StartPlayer use it to find the
    // channel and decide whether it is a file.
    m_state.Text8 = text;
    m_state.nicertext = nicerText(text);
    m_settings.Text1 = key;
    m_menu.desktop->setEnabled(true);

    // Type X sends no zap request and leaves the media controls as they were. Every other type
    // hides them and asks the receiver to switch.
    if (type != u'X') {
        MMControl1->hide();
        Slider1->hide();
        OpenURLGet(m_settings.login + QStringLiteral("cgi-bin/zapTo?path=") + payload);
    }
    if (!m_menu.strstop->isEnabled())
        m_menu.strstart->setEnabled(true);
    // The first programme-map poll comes one second later and repeats every second until the
    // player starts.
    Timer1.start(1000);
    setWindowTitle(text + QStringLiteral(" - Orvane"));
}

void Orvane::Form_KeyDown(int KeyCode)
{
    // Only code 13 (Enter) replays the selected node as a double click.
    if (KeyCode != 13)
        return;
    QTreeWidgetItem* selected = TreeView2->currentItem();
    if (!selected)
        return;
    TreeView2->scrollToItem(selected);
    TreeView2->setCurrentItem(selected);
    TreeView2_DblClick();
}

void Orvane::Timer1_Timer()
{
    const QString& Text1 = m_settings.Text1;
    if (QTreeWidgetItem* playing = m_tree.find(Text1))
        TreeView2->setCurrentItem(playing);
    Picture2->show();
    VLCPlugin1->hide();

    // The poll counter: "", "1", "2", "3", and round again.
    static const char* const counter[] = {"1", "2", "3", ""};
    // Steps the counter: "" becomes "1" with picture sc1, "1" becomes "2" with sc2, and "3"
    // becomes "" with sc4.
    const int polls = sbx[6]->text().isEmpty() ? 0 : sbx[6]->text().toInt();
    sbx[6]->setText(QLatin1String(counter[polls]));
    lockind->setPixmap(statusPicture(QStringLiteral("sc%1").arg(polls + 1)));

    QString reply = Cp1252::toUnicode(OpenURLGet(m_settings.login + QStringLiteral("cgi-bin/getPMT")));
    const QChar type = typeLetter(Text1);
    const bool audioFile =
        mediatype(Text1, m_settings.s_audiolist, m_settings.s_videolist) == QLatin1String("audio");
    ProgrammeMap& map = m_state.pids;
    // A recording that still has no map after four polls plays without one.
    if (type == u'X' || audioFile || (Text1.contains(u'/') && sbx[6]->text().isEmpty())) {
        // Zeroes the video, audio and teletext pids and replaces the reply with the skip text.
        // This lets the ready check below pass, so the player starts without a map. It applies to
        // type X, to audio files, and to a path once the counter has wrapped back to "".
        map.Label2 = map.Label3 = map.Label5 = QStringLiteral("0000");
        reply = kSkipText;
    }
    // The reply is stored even when it is an error; on an error Timer1 keeps running and polls
    // again.
    m_state.Text3 = reply;
    if (isMapError(reply))
        return;

    oepgdesc->setPlainText(m_state.transt[8]);
    map.Label4 = pmtPidOf(reply);
    map.Label6 = pcrPidOf(reply);
    // A usable reply clears the poll counter, so the next channel starts counting from "".
    sbx[6]->clear();
    lockind->setPixmap(statusPicture(QStringLiteral("sc9")));
    if (type != u'X') {
        const auto row = ListView1.find(Text1);
        // Passes the channel's table row when the key is in ListView1 and null otherwise.
        MultiPids(reply, m_settings.Text6, row == ListView1.end() ? nullptr : &*row, map);
    }
    const bool ready = (map.Label4 != QLatin1String("????") && !map.Label4.isEmpty() &&
                        map.Label4 != QLatin1String("0000")) ||
                       reply == kSkipText;
    if (!ready)
        return;

    // Colons become commas, so "0066:0067" turns into "0066,0067". With no list, the single pid
    // Label3 plus a trailing comma is used.
    QString audioList = QString(map.Text4).replace(u':', u',');
    if (audioList.isEmpty() || audioList == QLatin1String("????"))
        audioList = map.Label3 + u',';
    for (QAction* entry : {m_menu.streamdata, m_menu.snapshot, m_menu.savepls, m_menu.mmpc})
        entry->setEnabled(true);

    QTreeWidgetItem* node = TreeView2->currentItem();
    const int picture = node ? ChannelTree::image(node) : 0;
    // Tree pictures 4 and 6, and audio files, count as sound only. For these, wallpaper is
    // switched off and disabled, the cover shows transt[2], and avindicator is 0.
    if (picture == 4 || picture == 6 || audioFile) {
        m_menu.desktop->setChecked(false);
        m_menu.desktop->setEnabled(false);
        Label9->setText(m_state.transt[2]);
        m_state.avindicator = 0;
    } else {
        m_menu.desktop->setEnabled(true);
        m_state.avindicator = 1;
    }
    // Moves picture 3 to 5 and picture 4 to 6 when the map's Text7 is not empty, but not for
    // skipped maps.
    if (node && reply != kSkipText && !map.Text7.isEmpty() && (picture == 3 || picture == 4))
        ChannelTree::setImage(node, picture + 2); // scrambled
    if (!m_menu.strstart->isEnabled())
        m_menu.desktop->setEnabled(false);

    StartPlayer(map.Label4, map.Label2, audioList, map.Label5, map.Label6);
    // Once the player starts, polling ends; the guide fetch follows only for live channels, not
    // for files or type X.
    Timer1.stop();
    Timer1.setInterval(0);
    if (!audioFile && type != u'X')
        Timer2.start(1000);
    // While an output runs and s_vshow has no "dst=display", the cover stays up with transt[9].
    // Otherwise the cover hides for video and stays for sound only.
    if (outputRunning() && !m_settings.s_vshow.contains(QLatin1String("dst=display"))) {
        Label9->setText(m_state.transt[9]);
        Picture2->show();
    } else {
        Picture2->setVisible(m_state.avindicator == 0);
    }
}

QString Orvane::aspectOption() const
{
    // Checked in the order ar2, ar3, ar1; with none checked the option is empty.
    if (m_menu.ar2->isChecked())
        return QStringLiteral(":aspect-ratio=4:3");
    if (m_menu.ar3->isChecked())
        return QStringLiteral(":aspect-ratio=16:9");
    return m_menu.ar1->isChecked() ? QStringLiteral(":keep_ar") : QString();
}

void Orvane::StartPlayer(const QString& pmt, const QString& vpid, const QString& apids, const QString& tpid,
                         const QString& pcr)
{
    // Copies everything the player start needs from settings, state and menu into one input.
    // buildPlayerStart turns it into the target, its options and the output file name.
    const Settings& s = m_settings;
    PlayerStartInput in;
    in.pmt = pmt;
    in.vpid = vpid;
    in.apids = apids;
    in.tpid = tpid;
    in.pcr = pcr;
    in.login = s.login;
    in.s_port = s.s_port;
    in.s_port2 = s.s_port2;
    in.s_port3 = s.s_port3;
    in.s_user = s.s_user;
    in.s_pass = s.s_pass;
    in.s_vshow = s.s_vshow;
    in.s_vpath = s.s_vpath;
    in.Text1 = s.Text1;
    in.Text4 = m_state.pids.Text4;
    in.Label3 = m_state.pids.Label3;
    in.Text8 = m_state.Text8;
    in.video = m_state.avindicator == 1;
    in.wallpaper = m_menu.desktop->isChecked();
    in.autoSoundtrack = m_menu.autotoggle->isChecked();
    in.outputRunning = outputRunning();
    in.aspectOption = aspectOption();
    in.now = m_services.clock.now();
    const PlayerStart start = buildPlayerStart(in);
    // Timer3 watches the output only while one runs, every 2 seconds.
    if (in.outputRunning)
        Timer3.start(2000);
    m_state.vlcstring = start.vlcstring;

    // A key containing '/' is a file, so its slider resets and its progress is polled every 2.5
    // seconds; live channels have no progress.
    if (s.Text1.contains(u'/')) {
        Slider1->setValue(0);
        m_state.xs_slide.clear();
        Timer5.start(2500);
    } else {
        Timer5.stop();
    }
    Form_Resize();
    Slider1->repaint();
    MMControl1->repaint();

    // The playlist is cleared so the new target is its only entry.
    m_player->playlistClear();
    m_player->addTarget(start.vlcstring, start.options, PlayerControl::AppendAndGo,
                        PlayerControl::EndOfPlaylist);

    sbx[1]->setStyleSheet(QStringLiteral("color: rgb(128, 128, 255)"));
    // With output running, sbx[1] keeps its text; the output file and its titled caption are
    // stored in Text9 and Text10 instead.
    if (!in.outputRunning) {
        sbx[1]->setText(m_state.nicertext);
    } else {
        m_state.Text9 = start.outputFile;
        m_state.Text10 = m_menu.strout->title() + QStringLiteral(": ") + m_state.nicertext;
    }
    const std::pair<int, QString> fields[] = {{2, QStringLiteral("PMT:") + pmt},
                                              {3, QStringLiteral("VPID:") + vpid},
                                              {4, QStringLiteral("APID:") + m_state.pids.Label3},
                                              {5, QStringLiteral("PPID:") + pcr}};
    // Fields whose pid is "0000" stay empty, as the zap left them; "VPID:0065" would show as is,
    // upper-cased. The picture appears after s_cone milliseconds. A negative value is clamped to
    // 0, and text that is not a number gives 0, so the picture shows at once.
    for (const auto& [field, text] : fields)
        if (!text.endsWith(QLatin1String(":0000")))
            sbx[field]->setText(text.toUpper());

    // Show the picture once the stream had time to start, without holding up the window.
    m_showPlayer.start(std::max(0, s.s_cone.toInt()));
}

void Orvane::showPlayer()
{
    VLCPlugin1->show();
}

void Orvane::Timer5_Timer()
{
    // A position in (0, 1] maps to the slider's 0..1000 scale, so 0.25 becomes 250. Anything else
    // resets it to 0.
    const float position = m_player->Position();
    if (position > 0 && position <= 1) {
        Slider1->setValue(qRound(position * 1000));
        if (!outputRunning())
            sbx[1]->setText(sliderText(m_state.nicertext, Slider1->value()));
    } else {
        Slider1->setValue(0);
    }
    // ";" marks playing and "4" marks paused or stopped; MMPause_Click reads this text as the
    // player's state.
    MMPause->setText(m_player->Playing() ? QStringLiteral(";") : QStringLiteral("4"));
    // With nothing loaded, progress polling stops and the cover shows transt[10] until a new
    // start.
    if (position == PlayerControl::NothingLoaded) {
        MMPause->setText(QStringLiteral("4"));
        Timer5.stop();
        sbx[1]->setText(m_state.nicertext);
        Slider1->setValue(0);
        Label9->setText(m_state.transt[10]);
        Picture2->show();
    }
}

void Orvane::MMPause_Click()
{
    // ";" means playing, so this press pauses and shows "4".
    if (MMPause->text() == QLatin1String(";")) {
        pressPlayerKey(*m_player, QStringLiteral("key-play-pause"));
        MMPause->setText(QStringLiteral("4"));
        return;
    }
    // With nothing loaded, a press replays through the programme-map poll. Otherwise it resumes
    // and restarts progress polling. Either way the button shows ";".
    if (m_player->Position() == PlayerControl::NothingLoaded) {
        // Nothing loaded (after a stop): start the channel again from its programme map.
        Label9->setText(m_state.transt[1]);
        Picture2->show();
        VLCPlugin1->hide();
        m_player->stop();
        m_player->playlistClear();
        Timer1.start(1000);
    } else {
        pressPlayerKey(*m_player, QStringLiteral("key-play-pause"));
        Timer5.start(2500);
    }
    MMPause->setText(QStringLiteral(";"));
}

void Orvane::jumpTo(int sliderValue)
{
    // Goes through Slider1_Scroll so the stored position and status text match, then seeks by
    // value/1000; 500 seeks to 0.5.
    Slider1->setValue(sliderValue);
    Slider1_Scroll();
    m_player->setPosition(float(Slider1->value()) / 1000.0f);
}

void Orvane::Slider1_MouseDown()
{
    // Stops progress ticks so they do not move the slider while it is being dragged.
    Timer5.stop();
}

void Orvane::Slider1_Scroll()
{
    // Reads sliderPosition, which follows the drag before value is set; 750 is stored as "0.75".
    const int value = Slider1->sliderPosition();
    m_state.xs_slide = QString::number(value / 1000.0);
    if (!outputRunning())
        sbx[1]->setText(sliderText(m_state.nicertext, value));
}

void Orvane::Slider1_MouseUp()
{
    // Seeks only to a position stored by Slider1_Scroll, then clears it. Progress polling resumes
    // in every case.
    if (!m_state.xs_slide.isEmpty()) {
        m_player->setPosition(m_state.xs_slide.toFloat());
        m_state.xs_slide.clear();
    }
    Timer5.start(2500);
}

void Orvane::setVolumeLevel(int volume, const QStringList& presses)
{
    // The volume is set first and then the keys are pressed in the order given.
    m_player->setVolume(volume);
    for (const QString& action : presses)
        pressPlayerKey(*m_player, action);
}

void Orvane::Timer2_Timer()
{
    // Timer2 keeps fetching every second until a reply is not an error; only then does it stop.
    const QByteArray reply = OpenURLGet(m_settings.login + QStringLiteral("cgi-bin/getEIT"));
    if (isGuideError(reply))
        return;
    m_state.Text5 = Cp1252::toUnicode(reply);
    Timer2.stop();
    Timer2.setInterval(0);

    const EpgReply guide = parseEit(reply);
    const int offset = m_services.clock.utcOffsetSeconds();
    for (size_t i = 0; i < guide.events.size(); ++i) {
        const EpgEvent& event = guide.events[i];
        // The first event names the window title and gives sbx[1] its tooltip.
        if (i == 0) {
            setWindowTitle(m_state.Text8 + QStringLiteral(" (") + event.nameShown() +
                           QStringLiteral(") - Orvane"));
            sbx[1]->setToolTip(event.descriptionShown());
        }
        // The placeholder transt[8] is removed before the first block is appended. Later blocks go
        // to the end, with carriage returns stripped.
        if (oepgdesc->toPlainText() == m_state.transt[8])
            oepgdesc->clear();
        oepgdesc->moveCursor(QTextCursor::End);
        oepgdesc->insertPlainText(guideBlock(event, bigytime(event.startTime, offset)).remove(u'\r'));
    }
}

void Orvane::epgover_Click()
{
    // The menu has already moved the check mark.
    const Twips tw(this);
    // Positions are worked in twips. Unchecked: the panel slides to just below the channel column.
    // Checked: it is first made 2700 twips tall, then slides to columnHeight - 2700. tmrTween
    // drives the steps.
    const int columnHeight = tw.fromPxY(ccont->height());
    if (!m_menu.epgover->isChecked()) {
        m_tween.start(m_epgMover.get(), 0, tw.fromPxY(ccont->y()) + columnHeight,
                      QStringLiteral("easeinquart"), 40);
    } else {
        epgframe->resize(epgframe->width(), tw.toPxY(2700));
        m_tween.start(m_epgMover.get(), 0, columnHeight - 2700, QStringLiteral("easeinquart"), 40);
    }
    tmrTween.start();
}

void Orvane::Label11_Click()
{
    // Triggering the menu entry keeps its check mark and the panel's slide in step.
    m_menu.epgover->trigger();
}
