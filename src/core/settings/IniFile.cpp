#include "core/settings/IniFile.h"

#include "core/common/AtomicFile.h"
#include "core/settings/IniDocument.h"

#include <QFile>

namespace {

// The document on disk; an empty one for a missing file, nothing for one that cannot be read.
std::optional<IniDocument> readDocument(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return IniDocument();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IniDocument::fromBytes(file.readAll());
}

} // namespace

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const auto document = readDocument(m_path);
    return (document ? *document : IniDocument()).value(section, key, fallback);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value, QString* error)
{
    auto document = readDocument(m_path);
    if (!document || section.trimmed().isEmpty() || key.trimmed().isEmpty()) {
        if (error)
            *error = document ? QStringLiteral("No section or key was given")
                              : QStringLiteral("%1 cannot be read").arg(m_path);
        return false;
    }
    if (!document->setValue(section, key, value))
        return true; // it holds that value already
    return writeFileAtomically(
        {m_path, document->toBytes(),
         m_access == Access::OwnerOnly ? FileWrite::Access::OwnerOnly : FileWrite::Access::KeepMode},
        error);
}
