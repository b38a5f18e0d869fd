/*
 * Builds every menu of the main window on a menu bar and fills MainMenu's groups of pointers to
 * them, giving each menu and entry its objectName. show() then copies a Settings value onto the
 * check marks, the User entries, the presets, the openExternal entry and the Output menu, and
 * keepCheckMarksIn writes check marks the user toggles back into the settings model. Both
 * directions go through the single list that checkMarks builds, so a setting added there is served
 * both ways.
 */
#include "gui/main/MainMenu.h"

#include <QFileInfo>

namespace {

// Bits that entry() combines; Checked implies Checkable.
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
    // Captions are read as UTF-8, since some hold an ellipsis.
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // Checked alone also makes the entry checkable, so a pre-checked entry needs no extra flag.
    action->setCheckable(flags & (Checkable | Checked));
    action->setChecked(flags & Checked);
    action->setEnabled(!(flags & Disabled));
    action->setVisible(!(flags & Hidden));
    return action;
}

QMenu* submenu(QWidget* parent, const char* name, const char* caption)
{
    // Menu captions are read as Latin-1, unlike entry captions.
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
    file.menu = topMenu(bar, "file", "File");
    file.checkConnection = entry(file.menu, "checkconn", "Check Connection…");
    file.saveOnExit = entry(file.menu, "saveexit", "Save Settings on Exit", {}, Checkable);
    file.menu->addSeparator();
    file.exit = entry(file.menu, "mexit", "Exit", ctrl(Qt::Key_E));

    QMenu* v = view.menu = topMenu(bar, "view", "View");
    view.channelList = entry(v, "chanlist", "Show Channel List", ctrl(Qt::Key_C), Checkable);
    view.statusBar = entry(v, "statbar", "Show Status Bar", ctrl(Qt::Key_B), Checkable);
    view.miniControl = entry(v, "miniconter", "Show Mini Control", ctrl(Qt::Key_M), Checkable);
    view.guide = entry(v, "epgover", "Show EPG Overview", ctrl(Qt::Key_O), Checkable);
    view.mediaControl = entry(v, "msmedia", "Show Media Control", ctrl(Qt::Key_A), Checkable);
    v->addSeparator();
    view.wallpaper = entry(v, "desktop", "Wallpaper Mode", ctrl(Qt::Key_W), Checkable | Disabled);
    view.alwaysOnTop = entry(v, "onatop", "Always On Top", ctrl(Qt::Key_T), Checkable);
    view.aspectMenu = nestedMenu(v, "maspect", "Force Aspect Ratio");
    // A QActionGroup is exclusive by default, so checking one aspect unchecks the others; Normal
    // starts checked.
    view.aspects = new QActionGroup(view.aspectMenu);
    view.aspectNormal = entry(view.aspectMenu, "ar1", "Normal", {}, Checked);
    view.aspect4to3 = entry(view.aspectMenu, "ar2", "4:3", {}, Checkable);
    view.aspect16to9 = entry(view.aspectMenu, "ar3", "16:9", {}, Checkable);
    for (QAction* aspect : {view.aspectNormal, view.aspect4to3, view.aspect16to9})
        view.aspects->addAction(aspect);
    v->addSeparator();
    view.resetScreen = entry(v, "resscr", "Reset Screen", ctrl(Qt::Key_R));

    options.menu = topMenu(bar, "options", "Options");
    options.updateChannels = entry(options.menu, "updatechannels", "Update Channels", ctrl(Qt::Key_U));
    options.preferences = entry(options.menu, "prefs", "Preferences", ctrl(Qt::Key_P));

    QMenu* a = audio.menu = topMenu(bar, "audio", "Audio");
    audio.nextSoundtrack = entry(a, "togglesoundtrack", "Toggle Soundtrack", ctrl(Qt::Key_L));
    audio.nextSubtitles = entry(a, "togglesubs", "Toggle Subtitles", ctrl(Qt::Key_H));
    audio.autoSoundtrack = entry(a, "autotoggle", "Auto Soundtrack", {}, Checkable);
    a->addSeparator();
    audio.volumeUp = entry(a, "mvolup", "Volume Up", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    audio.volumeDown = entry(a, "mvoldown", "Volume Down", ctrl(Qt::Key_Insert));
    audio.levelMenu = nestedMenu(a, "mvollev", "Level");
    // Name and caption for each level entry; the loop below runs over audio.levels, whose five
    // slots match these five pairs.
    const std::pair<const char*, const char*> levels[] = {
        {"mvl100", "100%"}, {"mvl75", "75%"}, {"mvl50", "50%"}, {"mvl25", "25%"}, {"mvl0", "0%"}};
    for (size_t i = 0; i < audio.levels.size(); ++i)
        audio.levels[i] = entry(audio.levelMenu, levels[i].first, levels[i].second);

    QMenu* s = stream.menu = topMenu(bar, "streammen", "Stream");
    stream.editStreamData = entry(s, "streamdata", "Edit Stream Data", ctrl(Qt::Key_D), Disabled);
    stream.snapshot = entry(s, "snapshot", "Take Snapshot", ctrl(Qt::Key_S), Disabled);
    stream.savePlaylist = entry(s, "savepls", "Save As PLS", ctrl(Qt::Key_V), Disabled);
    stream.openExternal = entry(s, "mmpc", "Open with MPC", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12),
                                Disabled | Hidden);
    s->addSeparator();
    stream.outputMenu = nestedMenu(s, "strout", "Output");
    stream.startOutput = entry(stream.outputMenu, "strstart", "Start Output", ctrl(Qt::Key_Z), Disabled);
    stream.stopOutput = entry(stream.outputMenu, "strstop", "Stop Output", ctrl(Qt::Key_X), Disabled);
    stream.outputMenu->addSeparator();
    stream.presetMenu = nestedMenu(stream.outputMenu, "mpresets", "Presets");
    stream.presetGroup = new QActionGroup(stream.presetMenu);
    for (size_t i = 0; i < stream.presets.size(); ++i) {
        // Only the first preset starts checked; captions stay empty until show() sets them from
        // the settings.
        stream.presets[i] = entry(stream.presetMenu, "upreset", "", {}, i == 0 ? Checked : Checkable);
        // The shared name passed to entry is replaced by an indexed one, upreset(0) to upreset(4).
        stream.presets[i]->setObjectName(QStringLiteral("upreset(%1)").arg(i));
        stream.presetGroup->addAction(stream.presets[i]);
    }

    user.menu = topMenu(bar, "uuser", "User");
    // Ctrl+F1 to Ctrl+F5 for the five User entries, in order.
    constexpr Qt::Key userKeys[5] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5};
    for (size_t i = 0; i < user.commands.size(); ++i) {
        // Captions come later, from show().
        user.commands[i] = entry(user.menu, "ucomm", "", ctrl(userKeys[i]));
        user.commands[i]->setObjectName(QStringLiteral("ucomm(%1)").arg(i));
    }

    QMenu* c = control.menu = topMenu(bar, "mcontrol", "Control");
    control.playPause = entry(c, "mplaypause", "Play / Pause", ctrl(Qt::Key_N), Disabled);
    control.jumpBack = entry(c, "mback", "Jump Back", ctrl(Qt::Key_J), Disabled);
    control.jumpForward = entry(c, "mforward", "Jump Forward", ctrl(Qt::Key_K), Disabled);
    c->addSeparator();
    control.channelUp = entry(c, "mchanup", "Channel Up", QKeySequence(Qt::Key_Delete));
    control.channelDown = entry(c, "mchandown", "Channel Down", QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    c->addSeparator();
    control.fullscreen = entry(c, "mfullscreen", "Fullscreen", ctrl(Qt::Key_F));

    help.menu = topMenu(bar, "mhelp", "Help");
    help.about = entry(help.menu, "mabout", "About");
}

namespace {

// Each check mark of the menus and the on/off setting it is.
std::vector<std::pair<QAction*, bool Settings::*>> checkMarks(const MainMenu& menu)
{
    // Each pair is a menu action and a pointer to the bool member of Settings it shows; show() and
    // keepCheckMarksIn both walk this list.
    const ViewActions& v = menu.view;
    return {{menu.audio.autoSoundtrack, &Settings::autoSoundtrack},
            {menu.file.saveOnExit, &Settings::saveOnExit},
            {v.channelList, &Settings::showChannelList},
            {v.guide, &Settings::showGuide},
            {v.statusBar, &Settings::showStatusBar},
            {v.miniControl, &Settings::showMiniControl},
            {v.mediaControl, &Settings::showMediaControl},
            {v.alwaysOnTop, &Settings::alwaysOnTop}};
}

} // namespace

void MainMenu::show(const Settings& s)
{
    // Each check mark reads its field through the member pointer, as s.*field does for showGuide.
    for (const auto& [entry, field] : checkMarks(*this))
        entry->setChecked(s.*field);
    // Shown only when the path names an existing file, not a folder; an empty path hides it
    // without touching the disk.
    stream.openExternal->setVisible(!s.mpcPath.isEmpty() && QFileInfo(s.mpcPath).isFile());
    // The Output submenu is hidden through its menu action, which is what the parent menu lists.
    stream.outputMenu->menuAction()->setVisible(s.showOutputMenu);
    // Five slots each for User entries and presets; s.userLabels and s.presetLabels are indexed 0
    // to 4 as well.
    for (size_t i = 0; i < 5; ++i) {
        const bool shown = s.showsUserEntry(i);
        // A hidden User entry keeps its old caption; only shown ones take the label.
        if (shown)
            user.commands[i]->setText(s.userLabels[i]);
        user.commands[i]->setVisible(shown);
        stream.presets[i]->setText(s.presetLabels[i]);
        stream.presets[i]->setVisible(!s.presetLabels[i].isEmpty());
    }
}

void MainMenu::keepCheckMarksIn(SettingsModel& settings, QObject* context)
{
    for (const auto& [entry, field] : checkMarks(*this))
        QObject::connect(entry, &QAction::toggled, context, [&settings, field = field](bool on) {
            // toggled fires on setChecked too, so a mark that show() changes is written back with
            // the value show() gave it.
            settings.update([&](Settings& s) { s.*field = on; });
        });
}
