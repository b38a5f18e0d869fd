/*
 * Loads and saves the settings record against one INI path by walking the schema. A load fills
 * each field from the file or from its fallback. A save updates the document row by row and writes
 * it back only when some value changed.
 */
#include "core/settings/SettingsStore.h"

#include "core/common/AtomicFile.h"
#include "core/common/DroppedFile.h"
#include "core/settings/IniDocument.h"

#include <QFile>

SettingsStore::SettingsStore(QString iniPath, SettingsDefaults defaults)
    : m_path(std::move(iniPath)), m_defaults(std::move(defaults))
{}

SettingsStore::Loaded SettingsStore::load() const
{
    const DroppedFile file = readDroppedFile(m_path, IniDocument::MaxFileBytes);
    reportIgnoredFile(m_path, file);
    return {load(file.bytes), !file.ignored(), file.problem};
}

Settings SettingsStore::load(const QByteArray& bytes) const
{
    const IniDocument document = IniDocument::fromBytes(bytes);
    Settings s;
    for (const SettingRow& row : settingsSchema())
        row.assign(s, document.value(row.section, row.key, row.fallback(m_defaults, s)));
    s.outputString = s.presetStrings[0]; // preset 0 is the active one at start
    return s;
}

bool SettingsStore::save(const Settings& settings, QString* error) const
{
    const DroppedFile file = readDroppedFile(m_path, IniDocument::MaxFileBytes);
    if (file.ignored()) {
        if (error)
            *error = file.problem;
        return false; // never write over a file whose other lines were not read
    }
    IniDocument document = IniDocument::fromBytes(file.bytes);
    bool changed = false;
    for (const SettingRow& row : settingsSchema()) {
        const bool written =
            row.saved == Saved::Always || (row.saved == Saved::OnExit && settings.saveOnExit);
        if (written)
            changed = document.setValue(row.section, row.key, row.text(settings)) || changed;
    }
    if (!changed) // nothing to write; the password still stays the owner's alone
        return !file.wasRead() ||
               QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The whole document goes back in a single atomic write with owner-only access.
    return writeFileAtomically({m_path, document.toBytes(), FileWrite::Access::OwnerOnly}, error);
}
