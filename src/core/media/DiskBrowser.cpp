/*
 * Lists one receiver folder per call. list cancels any request still out, waits until the receiver
 * family is known, asks for the directory, and has the family turn the reply into entries with the
 * filter as it stands at reply time. It emits listed on every reply, empty on failure, and
 * listingFailed after it on failure.
 */
#include "core/media/DiskBrowser.h"

DiskBrowser::DiskBrowser(BoxTransport& transport, BoxApi::AddressSource address,
                         std::function<MediaFilter()> filter, QObject* parent, FamilyRef family)
    : QObject(parent), m_api(transport, std::move(address), nullptr, family), m_filter(std::move(filter))
{}

void DiskBrowser::list(const ChannelKey& folder, const QString& path)
{
    m_api.cancel();
    m_api.whenFamilyKnown([this, folder, path] {
        // The path is sent as UTF-8 bytes.
        m_api.listDirectory(path.toUtf8(), [this, folder, path](const BoxReply& reply) {
            const std::vector<DiskEntry> entries =
                reply.ok() ? m_api.family().readDirectory(reply.body, path, folder.number, m_filter())
                           : std::vector<DiskEntry>();
            Q_EMIT listed(folder.toString(), entries);
            if (!reply.ok())
                Q_EMIT listingFailed(
                    QStringLiteral("The folder %1 could not be listed: %2").arg(path, reply.problem));
        });
    });
}
