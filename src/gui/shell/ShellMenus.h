#pragma once

#include "core/box/UserCommands.h"

#include <QObject>
#include <functional>

class Dialogs;
class Player;
class QWidget;
class StatusBar;
class WindowModes;
struct MainMenu;
struct Settings;

// The shell's own entries of the main window: Options → Preferences, Help → About and the User
// menu's commands.
class ShellMenus : public QObject
{
public:
    struct Parts
    {
        QWidget& window;
        MainMenu& menu;
        Settings& settings;
        BoxTransport& transport;
        const Player& player;
        Dialogs& dialogs;
        WindowModes& modes;
        StatusBar& statusBar;
        QString languageFile;
        std::function<void()> saveSettings;
    };

    explicit ShellMenus(Parts parts, QObject* parent = nullptr);

    // The user's zap goes first: a User command still on its way is dropped.
    void supersedeUserCommand() { m_userCommands.cancel(); }

private:
    void editPreferences(); // prefs
    void showAbout();       // mabout
    int activePreset() const;

    Parts m;
    UserCommands m_userCommands;
};
