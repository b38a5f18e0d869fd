#include "gui/shell/ShellMenus.h"

#include "core/app/Dialogs.h"
#include "core/playback/Player.h"
#include "core/shell/Preferences.h"
#include "gui/main/MainMenu.h"
#include "gui/main/StatusBar.h"
#include "gui/main/WindowModes.h"
#include "gui/shell/AboutDialog.h"
#include "gui/shell/PreferencesDialog.h"

ShellMenus::ShellMenus(Parts parts, QObject* parent)
    : QObject(parent), m(std::move(parts)),
      m_userCommands(
          m.transport, [this] { return ReceiverAddress::of(m.settings.value()); }, nullptr, m.family)
{
    connect(m.menu.prefs, &QAction::triggered, this, &ShellMenus::editPreferences);
    connect(m.menu.mabout, &QAction::triggered, this, &ShellMenus::showAbout);
    for (size_t i = 0; i < m.menu.ucomm.size(); ++i) {
        connect(m.menu.ucomm[i], &QAction::triggered, this, [this, i] {
            m_userCommands.run(m.settings.value().userLabels[i], m.settings.value().userCommands[i]);
        });
    }
    connect(&m_userCommands, &UserCommands::networkChecked, &m.statusBar, &StatusBar::showNetwork);
    connect(&m_userCommands, &UserCommands::streamsEnding, &m.player, &Player::stop);
    connect(&m_userCommands, &UserCommands::failed, this,
            [this](const QString& message) { m.dialogs.message(message, QStringLiteral("Orvane")); });
}

int ShellMenus::activePreset() const
{
    for (size_t i = 0; i < m.menu.upreset.size(); ++i)
        if (m.menu.upreset[i]->isChecked())
            return int(i);
    return -1;
}

void ShellMenus::editPreferences()
{
    const bool accepted = m.modes.withDialog([this] {
        PreferencesDialog dialog({m.settings.value(), activePreset(), m.dialogs, m.menu.prefs->text(),
                                  translationsOf(m.languageFile, TextWindow::Preferences)},
                                 &m.window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const Settings edited = dialog.accepted();
        m.settings.update([&edited](Settings& s) { Preferences::applyTo(s, edited); });
        return true;
    });
    if (!accepted)
        return;
    m.menu.show(m.settings.value());
    m.saveSettings();
}

void ShellMenus::showAbout()
{
    m.modes.withDialog([this] {
        AboutDialog dialog({m.transport, [this] { return ReceiverAddress::of(m.settings.value()); },
                            m.player.version(), m.languageFile, m.menu.mabout->text(), m.family},
                           &m.window);
        return dialog.exec();
    });
}
