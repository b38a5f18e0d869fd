#pragma once

#include "Settings.h"

#include <QSizeF>

// Reads and writes orvane.ini, one key at a time, in the order and with the defaults the
// settings file has always had. Which keys a save writes depends on Save Settings on Exit.
class SettingsStore
{
public:
    SettingsStore(QString iniPath, QString programFolder);

    // Every setting, with its default where the file has none. The window geometry comes back
    // separately; a missing position centres the loaded size on a screen of screenTwips.
    Settings load(QSizeF screenTwips, WindowTwips* geometry) const;
    // Writes the settings and refreshes the derived fields of the record.
    void save(Settings& settings, const WindowTwips& geometry) const;

    static const Settings::Five& defaultPresets();

private:
    QString m_iniPath;
    QString m_programFolder;
};

// The leading number of a text, 0 when there is none (blanks before it are skipped).
double leadingNumber(const QString& text);
