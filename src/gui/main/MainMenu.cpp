#include "gui/main/MainMenu.h"

#include <QFileInfo>

namespace {

enum Flags
{
    Plain = 0,
    Checkable = 1,
    Disabled = 2,
    Hidden = 4,
    Checked = 8
};

QAction* entry(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {},
               int flags = Plain)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setCheckable(flags & (Checkable | Checked));
    action->setChecked(flags & Checked);
    action->setEnabled(!(flags & Disabled));
    action->setVisible(!(flags & Hidden));
    return action;
}

QMenu* submenu(QWidget* parent, const char* name, const char* caption)
{
    auto* menu = new QMenu(QString::fromLatin1(caption), parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* topMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = submenu(bar, name, caption);
    bar->addMenu(menu);
    return menu;
}

QMenu* nestedMenu(QMenu* parent, const char* name, const char* caption)
{
    QMenu* menu = submenu(parent, name, caption);
    parent->addMenu(menu);
    return menu;
}

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar)
{
    file = topMenu(bar, "file", "File");
    checkconn = entry(file, "checkconn", "Check Connection…");
    saveexit = entry(file, "saveexit", "Save Settings on Exit", {}, Checkable);
    file->addSeparator();
    mexit = entry(file, "mexit", "Exit", ctrl(Qt::Key_E));

    view = topMenu(bar, "view", "View");
    chanlist = entry(view, "chanlist", "Show Channel List", ctrl(Qt::Key_C), Checkable);
    statbar = entry(view, "statbar", "Show Status Bar", ctrl(Qt::Key_B), Checkable);
    miniconter = entry(view, "miniconter", "Show Mini Control", ctrl(Qt::Key_M), Checkable);
    epgover = entry(view, "epgover", "Show EPG Overview", ctrl(Qt::Key_O), Checkable);
    msmedia = entry(view, "msmedia", "Show Media Control", ctrl(Qt::Key_A), Checkable);
    view->addSeparator();
    desktop = entry(view, "desktop", "Wallpaper Mode", ctrl(Qt::Key_W), Checkable | Disabled);
    onatop = entry(view, "onatop", "Always On Top", ctrl(Qt::Key_T), Checkable);
    maspect = nestedMenu(view, "maspect", "Force Aspect Ratio");
    ar1 = entry(maspect, "ar1", "Normal", {}, Checked);
    ar2 = entry(maspect, "ar2", "4:3", {}, Checkable);
    ar3 = entry(maspect, "ar3", "16:9", {}, Checkable);
    view->addSeparator();
    resscr = entry(view, "resscr", "Reset Screen", ctrl(Qt::Key_R));

    options = topMenu(bar, "options", "Options");
    updatechannels = entry(options, "updatechannels", "Update Channels", ctrl(Qt::Key_U));
    prefs = entry(options, "prefs", "Preferences", ctrl(Qt::Key_P));

    audio = topMenu(bar, "audio", "Audio");
    togglesoundtrack = entry(audio, "togglesoundtrack", "Toggle Soundtrack", ctrl(Qt::Key_L));
    togglesubs = entry(audio, "togglesubs", "Toggle Subtitles", ctrl(Qt::Key_H));
    autotoggle = entry(audio, "autotoggle", "Auto Soundtrack", {}, Checkable);
    audio->addSeparator();
    mvolup = entry(audio, "mvolup", "Volume Up", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    mvoldown = entry(audio, "mvoldown", "Volume Down", ctrl(Qt::Key_Insert));
    mvollev = nestedMenu(audio, "mvollev", "Level");
    mvl100 = entry(mvollev, "mvl100", "100%");
    mvl75 = entry(mvollev, "mvl75", "75%");
    mvl50 = entry(mvollev, "mvl50", "50%");
    mvl25 = entry(mvollev, "mvl25", "25%");
    mvl0 = entry(mvollev, "mvl0", "0%");

    streammen = topMenu(bar, "streammen", "Stream");
    streamdata = entry(streammen, "streamdata", "Edit Stream Data", ctrl(Qt::Key_D), Disabled);
    snapshot = entry(streammen, "snapshot", "Take Snapshot", ctrl(Qt::Key_S), Disabled);
    savepls = entry(streammen, "savepls", "Save As PLS", ctrl(Qt::Key_V), Disabled);
    mmpc = entry(streammen, "mmpc", "Open with MPC", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12),
                 Disabled | Hidden);
    streammen->addSeparator();
    strout = nestedMenu(streammen, "strout", "Output");
    strstart = entry(strout, "strstart", "Start Output", ctrl(Qt::Key_Z), Disabled);
    strstop = entry(strout, "strstop", "Stop Output", ctrl(Qt::Key_X), Disabled);
    strout->addSeparator();
    mpresets = nestedMenu(strout, "mpresets", "Presets");
    for (int i = 0; i < 5; ++i) {
        upreset[i] = entry(mpresets, "upreset", "", {}, i == 0 ? Checked : Checkable);
        upreset[i]->setObjectName(QStringLiteral("upreset(%1)").arg(i));
    }

    uuser = topMenu(bar, "uuser", "User");
    constexpr Qt::Key userKeys[5] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
    for (int i = 0; i < 5; ++i) {
        ucomm[i] = entry(uuser, "ucomm", "", ctrl(userKeys[i]));
        ucomm[i]->setObjectName(QStringLiteral("ucomm(%1)").arg(i));
    }

    mcontrol = topMenu(bar, "mcontrol", "Control");
    mplaypause = entry(mcontrol, "mplaypause", "Play / Pause", ctrl(Qt::Key_N), Disabled);
    mback = entry(mcontrol, "mback", "Jump Back", ctrl(Qt::Key_J), Disabled);
    mforward = entry(mcontrol, "mforward", "Jump Forward", ctrl(Qt::Key_K), Disabled);
    mcontrol->addSeparator();
    mchanup = entry(mcontrol, "mchanup", "Channel Up", QKeySequence(Qt::Key_Delete));
    mchandown = entry(mcontrol, "mchandown", "Channel Down", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    mcontrol->addSeparator();
    mfullscreen = entry(mcontrol, "mfullscreen", "Fullscreen", ctrl(Qt::Key_F));

    mhelp = topMenu(bar, "mhelp", "Help");
    mabout = entry(mhelp, "mabout", "About");
}

namespace {

// Each check mark of the menus and the on/off setting it is.
std::vector<std::pair<QAction*, bool Settings::*>> checkMarks(const MainMenu& menu)
{
    return {{menu.autotoggle, &Settings::autoSoundtrack}, {menu.saveexit, &Settings::saveOnExit},
            {menu.chanlist, &Settings::showChannelList},  {menu.epgover, &Settings::showGuide},
            {menu.statbar, &Settings::showStatusBar},     {menu.miniconter, &Settings::showMiniControl},
            {menu.msmedia, &Settings::showMediaControl},  {menu.onatop, &Settings::alwaysOnTop}};
}

} // namespace

void MainMenu::show(const Settings& s)
{
    for (const auto& [entry, field] : checkMarks(*this))
        entry->setChecked(s.*field);
    mmpc->setVisible(!s.mpcPath.isEmpty() && QFileInfo(s.mpcPath).isFile());
    strout->menuAction()->setVisible(s.showOutputMenu);
    for (size_t i = 0; i < 5; ++i) {
        const bool shown = s.showsUserEntry(i);
        if (shown)
            ucomm[i]->setText(s.userLabels[i]);
        ucomm[i]->setVisible(shown);
        upreset[i]->setText(s.presetLabels[i]);
        upreset[i]->setVisible(!s.presetLabels[i].isEmpty());
    }
}

void MainMenu::keepCheckMarksIn(Settings& settings, QObject* context)
{
    for (const auto& [entry, field] : checkMarks(*this))
        QObject::connect(entry, &QAction::toggled, context,
                         [&settings, field = field](bool on) { settings.*field = on; });
}
