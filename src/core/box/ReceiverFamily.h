#pragma once

#include "core/channels/ChannelKey.h"
#include "core/epg/Guide.h"
#include "core/media/DiskListing.h"
#include "core/playback/ProgrammeMap.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

struct BoxReply;
class DownloadPlan;
struct DownloadOptions;
struct PlayerStart;
struct PlayerStartInput;

// A request to the receiver's web interface: the path and query below its address, already in
// their address form, the largest reply taken, and for a POST its form.
struct BoxRequest
{
    BoxRequest() = default;
    BoxRequest(QByteArray pathAndQuery, qsizetype replyLimit, std::optional<QByteArray> form = std::nullopt)
        : pathAndQuery(std::move(pathAndQuery)), replyLimit(replyLimit), form(std::move(form))
    {}

    QByteArray pathAndQuery;
    qsizetype replyLimit = 0;
    std::optional<QByteArray> form; // none: a GET

    bool operator==(const BoxRequest&) const = default;
};

// Ceilings far above any real reply; a larger one fails instead of filling the memory.
constexpr qsizetype ListReplyLimit = qsizetype(64) << 20; // service lists
constexpr qsizetype PageReplyLimit = qsizetype(4) << 20;  // every other page

// A User menu entry as the receiver takes it.
struct UserRequest
{
    BoxRequest request;
    bool endsStreams = false; // the receiver goes away (shuts down, restarts): let go of its streams first
};

// What a family of receivers asks and answers in its own way. The playback, the guide, the
// channel list download, the disk browser, the About box and the User menu run the same steps
// for every family; the family says what each step sends, how its answer reads and how the
// player reaches the stream.
class ReceiverFamily
{
public:
    virtual ~ReceiverFamily() = default;

    // Playing a node of the tree: the requests that switch the receiver to it, sent one after the
    // other (none for a file of the disk); whether the stream's programme map must be polled
    // before the player can start; and the player's address and options.
    virtual std::vector<BoxRequest> zap(const ChannelKey& key) const = 0;
    virtual bool pollsProgrammeMap() const = 0;
    virtual BoxRequest programmeMap() const = 0;
    virtual PlayerStart playerStart(const PlayerStartInput& in) const = 0;
    // Where the map is not polled: what the receiver reports of the service it switched to, asked
    // once the player has started, and the PIDs read from it (none when the reply is of another
    // service or unreadable).
    virtual std::optional<BoxRequest> serviceInfo(const ChannelKey& key) const = 0;
    virtual std::optional<StreamPids> readServiceInfo(const QByteArray& reply,
                                                      const ChannelKey& key) const = 0;

    // The guide of the service playing, asked until the receiver has one.
    virtual BoxRequest guide(const ChannelKey& key) const = 0;
    // True for an answer that means "none yet, ask again".
    virtual bool guideNotReady(const QByteArray& reply) const = 0;
    virtual EpgReply readGuide(const QByteArray& reply) const = 0;

    virtual BoxRequest services(const QByteArray& reference) const = 0; // a list of services
    // The channel list download's requests and the file they make.
    virtual std::unique_ptr<DownloadPlan> downloadPlan(const DownloadOptions& options) const = 0;

    // A folder of the disk, and the tree nodes of its listing (numbered on from number).
    virtual BoxRequest directory(const QString& path) const = 0;
    virtual std::vector<DiskEntry> readDirectory(const QByteArray& reply, const QString& path, int number,
                                                 const MediaFilter& filter) const = 0;

    // The About box's receiver line.
    virtual BoxRequest version() const = 0;
    virtual QString readVersion(const BoxReply& reply) const = 0;

    // A User menu entry below the web interface.
    virtual UserRequest userCommand(const QString& request) const = 0;

    // The family the program speaks to until told otherwise.
    static const ReceiverFamily& enigma1();
};
