#pragma once

#include "core/settings/SettingsSchema.h"

// orvane.ini: the settings record read from it and written back to it, by the schema. A load
// reads the file once, a save reads it once and writes it once (owner-only: it holds the
// receiver's password). Which keys a save writes depends on Save Settings on Exit. Something
// there that is no regular file, or a file larger than an INI file's ceiling, is not read and
// never written over.
class SettingsStore
{
public:
    SettingsStore(QString iniPath, SettingsDefaults defaults);

    struct Loaded
    {
        Settings settings;
        bool readable = true; // false when something is there that cannot be read: defaults came instead
        QString error;
    };
    Loaded load() const;
    Settings defaults() const { return load(QByteArray()); }

    // False when the file could not be written (it then stays as it was); *error says why.
    bool save(const Settings& settings, QString* error = nullptr) const;

    const QString& path() const { return m_path; }

private:
    Settings load(const QByteArray& bytes) const;

    QString m_path;
    SettingsDefaults m_defaults;
};
