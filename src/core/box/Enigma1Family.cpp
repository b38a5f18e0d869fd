#include "core/box/Enigma1Family.h"

#include "core/box/Enigma1DownloadPlan.h"
#include "core/common/Cp1252.h"
#include "core/common/PercentEncoding.h"
#include "core/playback/PlayerStart.h"
#include "core/texts/AboutText.h"

namespace {

// A reference or path as a query value: what may not stand in an address, and the two marks the
// receiver would take for the end of the value.
QByteArray queryValue(const QByteArray& bytes)
{
    return percentEncode(bytes, "&#");
}

} // namespace

const ReceiverFamily& ReceiverFamily::enigma1()
{
    static const Enigma1Family family;
    return family;
}

std::vector<BoxRequest> Enigma1Family::zap(const ChannelKey& key) const
{
    if (key.type == NodeType::File)
        return {};
    std::vector<BoxRequest> zap;
    zap.emplace_back("cgi-bin/zapTo?path=" + queryValue(Cp1252::fromUnicode(key.payload)), PageReplyLimit);
    return zap;
}

BoxRequest Enigma1Family::programmeMap() const
{
    return {"cgi-bin/getPMT", PageReplyLimit};
}

PlayerStart Enigma1Family::playerStart(const PlayerStartInput& in) const
{
    return buildPlayerStart(in);
}

std::optional<StreamPids> Enigma1Family::readServiceInfo(const QByteArray&, const ChannelKey&) const
{
    return std::nullopt; // the programme map says it all
}

BoxRequest Enigma1Family::guide(const ChannelKey&) const
{
    return {"cgi-bin/getEIT", PageReplyLimit}; // of the service the receiver is tuned to
}

bool Enigma1Family::guideNotReady(const QByteArray& reply) const
{
    return isGuideError(reply);
}

EpgReply Enigma1Family::readGuide(const QByteArray& reply) const
{
    return parseEit(reply);
}

BoxRequest Enigma1Family::services(const QByteArray& reference) const
{
    return {"cgi-bin/getServices?ref=" + queryValue(reference), ListReplyLimit};
}

std::unique_ptr<DownloadPlan> Enigma1Family::downloadPlan(const DownloadOptions& options) const
{
    return std::make_unique<Enigma1DownloadPlan>(*this, options);
}

BoxRequest Enigma1Family::directory(const QString& path) const
{
    // The whole query is the path, taken as it stands: the receiver does not unescape it for this
    // page, so an "&" goes as it is ("#" would end the address).
    return {"cgi-bin/ls?" + percentEncode(Cp1252::fromUnicode(path), "#"), PageReplyLimit};
}

std::vector<DiskEntry> Enigma1Family::readDirectory(const QByteArray& reply, const QString& path, int number,
                                                    const MediaFilter& filter) const
{
    return diskEntries(reply, path, number, filter);
}

BoxRequest Enigma1Family::version() const
{
    return {"version", PageReplyLimit};
}

QString Enigma1Family::readVersion(const BoxReply& reply) const
{
    return boxInfoOf(reply);
}

UserRequest Enigma1Family::userCommand(const QString& request) const
{
    return {{percentEncode(request), PageReplyLimit}, false};
}
