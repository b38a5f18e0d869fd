#pragma once

#include "core/box/ReceiverFamily.h"

namespace Enigma2 {
struct WebRequest;
}

// Receivers with Enigma2 and its web interface, OpenWebif or the Dreambox web interface of DreamOS
// receivers: the web/ pages; live TV from the receiver's stream server, where the player takes
// the service's programme out of the transponder's stream (no map to poll); recordings and other
// files from the web interface's file server, which lets the player seek. The receiver is woken
// from standby before a zap. Calls that change the receiver go as POST forms; the Dreambox web
// interface's session id, once known, goes with every web/ call.
class Enigma2Family final : public ReceiverFamily
{
public:
    // Empty: the receiver wants none.
    void setSession(const QString& sessionId) { m_sessionId = sessionId; }

    std::vector<BoxRequest> zap(const ChannelKey& key) const override;
    bool pollsProgrammeMap() const override { return false; }
    BoxRequest programmeMap() const override;
    PlayerStart playerStart(const PlayerStartInput& in) const override;
    std::optional<BoxRequest> serviceInfo(const ChannelKey& key) const override;
    std::optional<StreamPids> readServiceInfo(const QByteArray& reply, const ChannelKey& key) const override;

    BoxRequest guide(const ChannelKey& key) const override;
    bool guideNotReady(const QByteArray&) const override { return false; }
    EpgReply readGuide(const QByteArray& reply) const override;

    BoxRequest services(const QByteArray& reference) const override;
    std::unique_ptr<DownloadPlan> downloadPlan(const DownloadOptions& options) const override;

    BoxRequest directory(const QString& path) const override;
    std::vector<DiskEntry> readDirectory(const QByteArray& reply, const QString& path, int number,
                                         const MediaFilter& filter) const override;

    BoxRequest version() const override;
    QString readVersion(const BoxReply& reply) const override;

    UserRequest userCommand(const QString& request) const override;

    // A web interface call as the receiver takes it: a GET, or a POST form for a call that changes
    // the receiver, with the session id where one is known.
    BoxRequest request(const Enigma2::WebRequest& call, qsizetype replyLimit = PageReplyLimit) const;

private:
    QString m_sessionId;
};
