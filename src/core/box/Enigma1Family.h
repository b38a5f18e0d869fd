#pragma once

#include "core/box/ReceiverFamily.h"

// Receivers with the Enigma1 web interface: the cgi-bin pages, live streams from the TV and
// radio ports by PID once the programme map is known, and the disk over FTP. References and paths
// go out byte for byte as the receiver gave them, with "&" and "#" escaped (the receiver
// unescapes query values).
class Enigma1Family final : public ReceiverFamily
{
public:
    std::optional<BoxRequest> zap(const ChannelKey& key) const override;
    bool pollsProgrammeMap() const override { return true; }
    BoxRequest programmeMap() const override;
    PlayerStart playerStart(const PlayerStartInput& in) const override;

    BoxRequest guide(const ChannelKey& key) const override;
    bool guideNotReady(const QByteArray& reply) const override;
    EpgReply readGuide(const QByteArray& reply) const override;

    BoxRequest services(const QByteArray& reference) const override;
    BoxRequest directory(const QByteArray& path) const override;
    BoxRequest version() const override;
};
