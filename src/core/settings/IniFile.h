#pragma once

#include <QString>

// One value at a time of an INI file on disk (cInifile): every read and every write goes to the
// file, so the file is the only copy of the data. The file's rules are IniDocument's; a write
// replaces the file as a whole or not at all.
class IniFile
{
public:
    enum class Access
    {
        Shared,
        OwnerOnly, // the file holds a secret: owner-only after every write
    };

    explicit IniFile(QString path, Access access = Access::Shared) : m_path(std::move(path)), m_access(access)
    {}

    // fallback when the file, the section or the key is missing.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    // False when the file could not be written; *error then says why.
    bool setValue(const QString& section, const QString& key, const QString& value, QString* error = nullptr);

    const QString& path() const { return m_path; }

private:
    QString m_path;
    Access m_access;
};
