#pragma once

#include <QByteArray>
#include <QString>

// Reads and writes single values of a private-profile (INI) file: "[Section]" lines, each
// followed by "key=value" lines. Nothing is cached; every read and write goes to the file,
// so the file on disk is the only copy. Texts are stored in the Windows-1252 code page.
//
// Callers set Path, Section, Key (and Default for reads), then get or set Value.
class cInifile
{
public:
    // Result of the last write: non-zero on success.
    int LastReturnCode() const { return m_lastReturnCode; }
    bool Success() const { return m_lastReturnCode != 0; }

    QString Default() const { return m_default; }
    void setDefault(const QString& sDefault) { m_default = sDefault; }
    QString Path() const { return m_path; }
    void setPath(const QString& sPath) { m_path = sPath; }
    QString Key() const { return m_key; }
    void setKey(const QString& sKey) { m_key = sKey; }
    QString Section() const { return m_section; }
    void setSection(const QString& sSection) { m_section = sSection; }

    // At most MaxValueLength characters; Default when the file, section or key is missing.
    QString Value() const;
    // NUL, CR and LF are dropped from the value, so it can never add a line to the file.
    void setValue(const QString& sValue);

    // Files that hold a secret are created readable and writable by their owner only.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    static constexpr int MaxValueLength = 254;

private:
    QString m_path;
    QString m_key;
    QString m_section;
    QString m_default;
    int m_lastReturnCode = 0;
    bool m_ownerOnly = false;
};
