/*
 * Connects the shell's menu actions to their work. Preferences runs a PreferencesDialog on the
 * current settings and, only when it is accepted, merges its result into the settings model and
 * then saves. About runs an AboutDialog, and both dialogs run inside modes.withDialog. User menu
 * action i runs label and command i through the one UserCommands object, whose network checks go
 * to the status bar, whose end of streams stops the player and whose failures show in a message
 * box.
 */
#include "gui/shell/ShellMenus.h"

#include "core/playback/Player.h"
#include "core/settings/Preferences.h"
#include "core/system/Dialogs.h"
#include "gui/main/MainMenu.h"
#include "gui/main/StatusBar.h"
#include "gui/main/WindowModes.h"
#include "gui/shell/AboutDialog.h"
#include "gui/shell/PreferencesDialog.h"

// The address function reads the settings on each call, so an address changed in Preferences
// reaches later User commands.
ShellMenus::ShellMenus(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)),
      m_userCommands(
          m_parts.transport, [this] { return ReceiverAddress::of(m_parts.settings.value()); }, nullptr,
          m_parts.family)
{
    connect(m_parts.optionsMenu.preferences, &QAction::triggered, this, &ShellMenus::editPreferences);
    connect(m_parts.helpMenu.about, &QAction::triggered, this, &ShellMenus::showAbout);
    // Label and command are read when the action fires, not when it is connected, so edited
    // entries need no reconnecting; each action index must have an entry in both lists.
    for (size_t i = 0; i < m_parts.userMenu.commands.size(); ++i) {
        connect(m_parts.userMenu.commands[i], &QAction::triggered, this, [this, i] {
            m_userCommands.run(m_parts.settings.value().userLabels[i],
                               m_parts.settings.value().userCommands[i]);
        });
    }
    connect(&m_userCommands, &UserCommands::networkChecked, &m_parts.statusBar, &StatusBar::showNetwork);
    connect(&m_userCommands, &UserCommands::streamsEnding, &m_parts.player, &Player::stop);
    // Queued: the box opens after the hand-over of the receiver's answers, never holding the rest.
    connect(
        &m_userCommands, &UserCommands::failed, this,
        [this](const QString& message) { m_parts.dialogs.message(message, QStringLiteral("Orvane")); },
        Qt::QueuedConnection);
}

// For example, the third preset checked gives 2; with no checked action, or one outside the list,
// the result is -1.
int ShellMenus::activePreset() const
{
    const auto active = std::find(m_parts.streamMenu.presets.begin(), m_parts.streamMenu.presets.end(),
                                  m_parts.streamMenu.presetGroup->checkedAction());
    return active == m_parts.streamMenu.presets.end() ? -1 : int(active - m_parts.streamMenu.presets.begin());
}

void ShellMenus::editPreferences()
{
    const bool accepted = m_parts.modes.withDialog([this] {
        PreferencesDialog dialog({m_parts.settings.value(), activePreset(), m_parts.dialogs,
                                  m_parts.optionsMenu.preferences->text(),
                                  translationsOf(m_parts.languageFile, TextWindow::Preferences)},
                                 &m_parts.window);
        // Cancel returns false here, so nothing is applied and nothing is saved.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const Settings edited = dialog.accepted();
        m_parts.settings.update([&edited](Settings& s) { Preferences::applyTo(s, edited); });
        return true;
    });
    if (!accepted)
        return;
    m_parts.saveSettings();
}

void ShellMenus::showAbout()
{
    m_parts.modes.withDialog([this] {
        AboutDialog dialog(
            {m_parts.transport, [this] { return ReceiverAddress::of(m_parts.settings.value()); },
             m_parts.player.version(), m_parts.languageFile, m_parts.helpMenu.about->text(), m_parts.family},
            &m_parts.window);
        return dialog.exec();
    });
}
