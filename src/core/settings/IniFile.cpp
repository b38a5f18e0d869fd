/*
 * Reads and writes one INI value per call by loading the whole file into an IniDocument through
 * readDocument. On a change it writes the document back atomically with the access the file was
 * opened with.
 */
#include "core/settings/IniFile.h"

#include "core/common/AtomicFile.h"
#include "core/common/DroppedFile.h"
#include "core/settings/IniDocument.h"

namespace {

// The document on disk; an empty one for a missing file, nothing for one that cannot be read
// (*problem then says why).
std::optional<IniDocument> readDocument(const QString& path, QString* problem = nullptr)
{
    const DroppedFile file = readDroppedFile(path, IniDocument::MaxFileBytes);
    if (file.ignored()) {
        if (problem)
            *problem = file.problem;
        return std::nullopt;
    }
    return IniDocument::fromBytes(file.bytes);
}

} // namespace

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const auto document = readDocument(m_path);
    // A file that cannot be read answers like an empty one, so the fallback comes back.
    return (document ? *document : IniDocument()).value(section, key, fallback);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value, QString* error)
{
    QString problem;
    auto document = readDocument(m_path, &problem);
    // An unreadable file is never written, so its content is not replaced by a document holding
    // only the new value.
    if (!document || section.trimmed().isEmpty() || key.trimmed().isEmpty()) {
        if (error)
            *error = document ? QStringLiteral("No section or key was given")
                              : QStringLiteral("%1 cannot be read: %2").arg(m_path, problem);
        return false;
    }
    if (!document->setValue(section, key, value))
        return true; // it holds that value already
    return writeFileAtomically(
        {m_path, document->toBytes(),
         m_access == Access::OwnerOnly ? FileWrite::Access::OwnerOnly : FileWrite::Access::KeepMode},
        error);
}
