#pragma once

#include "core/channels/ChannelKey.h"
#include "core/epg/Guide.h"

#include <QByteArray>
#include <optional>

struct PlayerStart;
struct PlayerStartInput;

// A request to the receiver's web interface: the path and query below its address, already in
// their address form, and the largest reply taken.
struct BoxRequest
{
    QByteArray pathAndQuery;
    qsizetype replyLimit = 0;
};

// Ceilings far above any real reply; a larger one fails instead of filling the memory.
constexpr qsizetype ListReplyLimit = qsizetype(64) << 20; // service lists
constexpr qsizetype PageReplyLimit = qsizetype(4) << 20;  // every other page

// What a family of receivers asks and answers in its own way. The playback, the guide, the
// channel list download, the disk browser, the About box and the User menu run the same steps
// for every family; the family says what each step sends, how its answer reads and how the
// player reaches the stream.
class ReceiverFamily
{
public:
    virtual ~ReceiverFamily() = default;

    // Playing a node of the tree: the request that switches the receiver to it (none for a file
    // of the disk), whether the stream's programme map must be polled before the player can
    // start, and the player's address and options.
    virtual std::optional<BoxRequest> zap(const ChannelKey& key) const = 0;
    virtual bool pollsProgrammeMap() const = 0;
    virtual BoxRequest programmeMap() const = 0;
    virtual PlayerStart playerStart(const PlayerStartInput& in) const = 0;

    // The guide of the service playing, asked until the receiver has one.
    virtual BoxRequest guide(const ChannelKey& key) const = 0;
    // True for an answer that means "none yet, ask again".
    virtual bool guideNotReady(const QByteArray& reply) const = 0;
    virtual EpgReply readGuide(const QByteArray& reply) const = 0;

    virtual BoxRequest services(const QByteArray& reference) const = 0; // a list of services
    virtual BoxRequest directory(const QByteArray& path) const = 0;     // a folder of the disk
    virtual BoxRequest version() const = 0;                             // the About box's line

    // The family the program speaks to until told otherwise.
    static const ReceiverFamily& enigma1();
};
