#pragma once

#include "core/box/ReceiverFamily.h"

// Receivers with the Enigma1 web interface: the cgi-bin pages, live streams from the TV and
// radio ports by PID once the programme map is known, and the disk over FTP. References and paths
// go out byte for byte as the receiver gave them, with "&" and "#" escaped (the receiver
// unescapes query values).
class Enigma1Family final : public ReceiverFamily
{
public:
    std::vector<BoxRequest> zap(const ChannelKey& key) const override;
    bool pollsProgrammeMap() const override { return true; }
    BoxRequest programmeMap() const override;
    PlayerStart playerStart(const PlayerStartInput& in) const override;
    std::optional<BoxRequest> serviceInfo(const ChannelKey&) const override { return std::nullopt; }
    std::optional<StreamPids> readServiceInfo(const QByteArray& reply, const ChannelKey& key) const override;

    BoxRequest guide(const ChannelKey& key) const override;
    bool guideNotReady(const QByteArray& reply) const override;
    EpgReply readGuide(const QByteArray& reply) const override;

    BoxRequest services(const QByteArray& reference) const override;
    std::unique_ptr<DownloadPlan> downloadPlan(const DownloadOptions& options) const override;

    BoxRequest directory(const QString& path) const override;
    std::vector<DiskEntry> readDirectory(const QByteArray& reply, const QString& path, int number,
                                         const MediaFilter& filter) const override;

    BoxRequest version() const override;
    QString readVersion(const BoxReply& reply) const override;

    UserRequest userCommand(const QString& request) const override;
};
