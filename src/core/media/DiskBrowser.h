#pragma once

#include "core/box/BoxApi.h"
#include "core/media/DiskListing.h"

// Lists folders of the receiver's disk for the channel tree, one at a time: a new listing
// replaces one still under way. A folder that could not be listed reports no entries, says why,
// and is listed again when activated again.
class DiskBrowser final : public QObject
{
    Q_OBJECT
public:
    DiskBrowser(BoxTransport& transport, BoxApi::AddressSource address, std::function<MediaFilter()> filter,
                QObject* parent = nullptr, FamilyRef family = ReceiverFamily::enigma1());

    void list(const ChannelKey& folder, const QString& path);
    bool busy() const { return m_api.busy(); }

Q_SIGNALS:
    void listed(const QString& folderKey, const std::vector<DiskEntry>& entries);
    void listingFailed(const QString& problem);

private:
    BoxApi m_api;
    std::function<MediaFilter()> m_filter;
};
