#pragma once

#include "core/box/UserCommands.h"

#include "core/settings/SettingsModel.h"

#include <QObject>
#include <functional>

class Dialogs;
class Player;
class QWidget;
class StatusBar;
class WindowModes;
struct HelpActions;
struct OptionsActions;
struct StreamActions;
struct UserActions;
struct Settings;

// The shell's own entries of the main window: Options → Preferences, Help → About and the User
// menu's commands.
class ShellMenus final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QWidget& window;
        OptionsActions& optionsMenu;
        UserActions& userMenu;
        HelpActions& helpMenu;
        const StreamActions& streamMenu; // which preset is active
        SettingsModel& settings;
        BoxTransport& transport;
        FamilyRef family;
        Player& player;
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

    Parts m_parts;
    UserCommands m_userCommands;
};
