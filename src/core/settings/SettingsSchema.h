#pragma once

#include "core/settings/Settings.h"

#include <QSizeF>
#include <functional>
#include <vector>

// What the defaults depend on: the folders of this installation and the screen, so that a
// window without a stored position opens centred.
struct SettingsDefaults
{
    QString settingsFolder; // default of s_switchpath
    QString outputFolder;   // default of s_vpath
    QSizeF screenTwips;
};

// How a value is stored and what the preferences accept in it.
enum class SettingType
{
    Text,
    Port,         // a TCP port number, 1 to 65535
    Milliseconds, // a whole number of milliseconds
    OnOff,        // "True" / "False"; on reading also any letter case or a number (0 = off)
    CheckBox,     // "0" / "1"
    Twips,        // a number of twips; the leading number of the text
};

// When the settings file gets the value.
enum class Saved
{
    Always,
    OnExit, // only while Save Settings on Exit is checked
    Never,  // only read; set by editing the file
};

// One key of orvane.ini and the field of the settings record it fills.
struct SettingRow
{
    QString section;
    QString key;
    SettingType type;
    Saved saved;
    std::function<QString(const SettingsDefaults&, const Settings& loadedSoFar)> fallback;
    std::function<QString(const Settings&)> text;               // the field as it is written
    std::function<void(Settings&, const QString& text)> assign; // the field from the file's text
};

// Every key in the order a save writes them (which is also how a new file is laid out).
const std::vector<SettingRow>& settingsSchema();

// The row of a key, or nullptr.
const SettingRow* settingRow(const QString& key);

// False for a text the program cannot use for the type (a port that is no port, a delay that is
// no number); the value is still stored as typed.
bool isUsable(SettingType type, const QString& text);

// The output presets and User entries as the program ships them.
const Settings::Five& defaultPresetStrings();
const Settings::Five& defaultUserLabels();
const Settings::Five& defaultUserCommands();
