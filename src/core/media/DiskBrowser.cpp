#include "core/media/DiskBrowser.h"

#include "core/common/Cp1252.h"

DiskBrowser::DiskBrowser(BoxTransport& transport, BoxApi::AddressSource address,
                         std::function<MediaFilter()> filter, QObject* parent)
    : QObject(parent), m_api(transport, std::move(address)), m_filter(std::move(filter))
{}

void DiskBrowser::list(const ChannelKey& folder, const QString& path)
{
    m_api.cancel();
    m_api.listDirectory(Cp1252::fromUnicode(path), [this, folder, path](const BoxReply& reply) {
        const std::vector<DiskEntry> entries =
            reply.ok() ? diskEntries(reply.body, path, folder.number, m_filter()) : std::vector<DiskEntry>();
        Q_EMIT listed(folder.toString(), entries);
        if (!reply.ok())
            Q_EMIT listingFailed(
                QStringLiteral("The folder %1 could not be listed: %2").arg(path, reply.problem));
    });
}
