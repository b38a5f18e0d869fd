#pragma once

#include "core/box/BoxTransport.h"
#include "core/box/FamilyRef.h"
#include "core/box/Reachability.h"
#include "core/box/ReceiverAddress.h"
#include "core/box/ReceiverFamily.h"

#include <QObject>
#include <QSet>

// The receiver's web interface as typed requests, for one owner (the playback, the download, the
// file browser, ...), in the words of the receiver's family. Each answer comes back through its
// handler on the owner's thread; cancel() and the destructor drop whatever of this owner's
// requests is still out, so a superseded chain never answers.
class BoxApi final : public QObject
{
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(BoxApi)

    using AddressSource = std::function<ReceiverAddress()>;
    using Done = std::function<void(const BoxReply&)>;

    static constexpr qsizetype ListLimit = ListReplyLimit;
    static constexpr qsizetype PageLimit = PageReplyLimit;

    BoxApi(BoxTransport& transport, AddressSource address, QObject* parent = nullptr,
           FamilyRef family = ReceiverFamily::enigma1());
    ~BoxApi() override;

    const ReceiverFamily& family() const { return m_family.get(); }
    // Runs then once the receiver's family is settled (at once when it is); cancel() drops it.
    void whenFamilyKnown(std::function<void()> then);

    void send(const BoxRequest& request, Done done);
    // Switches the receiver to a channel, done with the last request's answer; false for a node
    // that is not switched to (a file).
    bool zapTo(const ChannelKey& key, Done done = {});
    void programmeMap(Done done);
    void guide(const ChannelKey& key, Done done);
    void services(const QByteArray& reference, Done done);
    // A folder of the receiver's disk, its path in UTF-8.
    void listDirectory(const QByteArray& path, Done done);
    // A User menu request: a complete address when it starts with "http", else a path below the
    // web interface. Redirects are followed.
    void userCommand(const QString& request, Done done = {});
    void version(Done done);

    // Two echo requests; only the second answer counts.
    void pingTwice(std::function<void(const Reachability&)> done);

    void cancel();
    // True while a request of this owner is still out.
    bool busy() const { return !m_outstanding.isEmpty() || m_familyWaits > 0; }

private:
    void transmit(const HttpRequest& request, Done done);
    void sendInTurn(std::vector<BoxRequest> requests, size_t index, Done done);

    BoxTransport& m_transport;
    AddressSource m_address;
    FamilyRef m_family;
    QSet<BoxTransport::Ticket> m_outstanding;
    int m_familyWaits = 0;
    quint64 m_round = 0; // counts cancel(): a family settled for an earlier round is not waited for
};
