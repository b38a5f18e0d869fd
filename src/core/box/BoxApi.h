#pragma once

#include "core/box/BoxTransport.h"
#include "core/box/ReceiverAddress.h"

#include <QObject>
#include <QSet>

// The receiver's web interface as typed requests, for one owner (the playback, the download, the
// file browser, ...). Each answer comes back through its handler on the owner's thread; cancel()
// and the destructor drop whatever of this owner's requests is still out, so a superseded chain
// never answers. References and paths go out byte for byte as the receiver gave them, with "&"
// and "#" escaped (the receiver unescapes query values); a folder to list keeps its "&" (the
// receiver takes that query as it stands).
class BoxApi : public QObject
{
public:
    Q_DISABLE_COPY_MOVE(BoxApi)

    using AddressSource = std::function<ReceiverAddress()>;
    using Done = std::function<void(const BoxReply&)>;

    // Ceilings far above any real reply; a larger one fails instead of filling the memory.
    static constexpr qsizetype ListLimit = qsizetype(64) << 20; // service lists
    static constexpr qsizetype PageLimit = qsizetype(4) << 20;  // every other page

    BoxApi(BoxTransport& transport, AddressSource address, QObject* parent = nullptr);
    ~BoxApi() override;

    void zapTo(const QByteArray& reference, Done done = {});
    void programmeMap(Done done);
    void guide(Done done);
    void services(const QByteArray& reference, Done done);
    void listDirectory(const QByteArray& path, Done done);
    // A User menu request: a complete address when it starts with "http", else a path below the
    // web interface. Redirects are followed.
    void userCommand(const QString& request, Done done = {});
    void version(Done done);

    // Two echo requests; only the second answer counts. done gets its status text.
    void pingTwice(std::function<void(const QString& statusText)> done);

    void cancel();
    // True while a request of this owner is still out.
    bool busy() const { return !m_outstanding.isEmpty(); }

private:
    void get(const QByteArray& url, qsizetype limit, Done done,
             BoxTransport::Redirects redirects = BoxTransport::Redirects::Refused);

    BoxTransport& m_transport;
    AddressSource m_address;
    QSet<BoxTransport::Ticket> m_outstanding;
};
