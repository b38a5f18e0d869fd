/*
 * Builds the Enigma2 family's requests and reads its replies with the Enigma2 request, parse and
 * stream helpers. request() is where each WebRequest becomes a BoxRequest: a call that changes
 * state goes as a POST form, any other as a GET with its query in the address, both with the
 * session id. A channel key's payload is parsed as a service reference on each call. Tuned
 * services are zapped, asked for service info and played from the tuner. Files and stream
 * addresses play without switching the receiver.
 */
#include "core/box/Enigma2Family.h"

#include "core/box/BoxReply.h"
#include "core/box/Enigma2DownloadPlan.h"
#include "core/common/PercentEncoding.h"
#include "core/enigma2/EventList.h"
#include "core/enigma2/MovieList.h"
#include "core/enigma2/ReceiverInfo.h"
#include "core/enigma2/Requests.h"
#include "core/enigma2/StreamAddress.h"
#include "core/playback/PlayerStart.h"

using namespace Enigma2;

namespace {

std::optional<ServiceReference> referenceOf(const ChannelKey& key)
{
    return ServiceReference::parse(key.payload);
}

// A service the receiver tunes and streams itself (no file, no address of its own, no list).
bool tunedService(const std::optional<ServiceReference>& reference)
{
    return reference && (reference->isDvbService() || reference->isAlternatives());
}

Pid pidOf(const std::optional<int>& value)
{
    // Any value outside 0 to MaxPid, such as -1, gives no PID.
    if (!value || *value < 0 || *value > MaxPid)
        return std::nullopt;
    return quint16(*value);
}

// What the factory User entries ask of an Enigma1 receiver, as power states.
std::optional<PowerCommand> powerCommandOf(const QString& request)
{
    static const std::pair<QLatin1StringView, PowerCommand> commands[] = {
        {QLatin1StringView("cgi-bin/admin?command=shutdown"), PowerCommand::DeepStandby},
        {QLatin1StringView("cgi-bin/admin?command=restart"), PowerCommand::Reboot},
        {QLatin1StringView("cgi-bin/admin?command=reboot"), PowerCommand::Reboot},
        {QLatin1StringView("cgi-bin/admin?command=standby"), PowerCommand::Standby},
        {QLatin1StringView("cgi-bin/admin?command=wakeup"), PowerCommand::Wake},
    };
    // Only an exact match after trimming counts. userCommand() sends any other text as a plain
    // request.
    for (const auto& [text, command] : commands)
        if (request.trimmed() == text)
            return command;
    return std::nullopt;
}

} // namespace

BoxRequest Enigma2Family::request(const WebRequest& call, qsizetype replyLimit) const
{
    if (call.changesState)
        return {call.path, replyLimit, call.query(m_sessionId)};
    return {call.pathAndQuery(m_sessionId), replyLimit, std::nullopt};
}

std::vector<BoxRequest> Enigma2Family::zap(const ChannelKey& key) const
{
    const std::optional<ServiceReference> reference = referenceOf(key);
    // Files and stream addresses play without the receiver; switching it would only disturb it.
    if (key.type == NodeType::File || !tunedService(reference))
        return {};
    // A zap leaves a receiver in standby as it is, or is refused there: it is woken first.
    std::vector<BoxRequest> zap;
    // The wake request comes before the zap in the list.
    zap.push_back(request(Request::setPowerState(PowerCommand::Wake)));
    zap.push_back(request(Request::zap(reference->text())));
    return zap;
}

BoxRequest Enigma2Family::programmeMap() const
{
    return request(Request::currentService());
}

PlayerStart Enigma2Family::playerStart(const PlayerStartInput& in) const
{
    PlayerStart start;
    const OutputOptions output = outputOptions(in);
    start.outputFile = output.outputFile;
    const std::optional<ServiceReference> reference = referenceOf(in.key);
    PlayerTarget target;
    // A file node or a file reference plays from disk. Any other reference plays as a live stream.
    // With no reference, the target keeps its empty address.
    if (reference && (in.key.type == NodeType::File || reference->isFile())) {
        target = diskFile(reference->path(), in.address);
        start.playsFile = true;
    } else if (reference) {
        target = liveStream(*reference, in.address);
        start.fromTuner = tunedService(reference);
        // Soundtrack languages are passed only for services from the tuner.
        if (start.fromTuner && in.autoSoundtrack)
            start.soundtrackLanguages = in.languages;
    }
    start.address = target.address;
    // The output options frame the target's options: output.first, then the target's, then
    // output.last.
    start.options = QStringList{output.first} + target.options + output.last;
    return start;
}

std::optional<BoxRequest> Enigma2Family::serviceInfo(const ChannelKey& key) const
{
    if (key.type == NodeType::File || !tunedService(referenceOf(key)))
        return std::nullopt;
    return request(Request::currentService());
}

std::optional<StreamPids> Enigma2Family::readServiceInfo(const QByteArray& reply, const ChannelKey& key) const
{
    const Parsed<CurrentService> current = parseCurrentService(reply);
    const std::optional<ServiceReference> wanted = referenceOf(key);
    if (!current.ok() || !current.value.reference || !wanted)
        return std::nullopt;
    const ServiceReference& shown = *current.value.reference;
    // A group of alternatives plays one of its members: any service is taken then.
    const bool same =
        wanted->isAlternatives() ||
        (shown.sid() == wanted->sid() && shown.tsid() == wanted->tsid() && shown.onid() == wanted->onid());
    if (!same)
        return std::nullopt;
    StreamPids pids;
    pids.pmt = pidOf(current.value.pmtPid);
    pids.video = pidOf(current.value.videoPid);
    pids.audio = pidOf(current.value.audioPid);
    pids.pcr = pidOf(current.value.pcrPid);
    pids.teletext = pidOf(current.value.teletextPid);
    if (pids.audio)
        pids.allAudio = {pids.audio};
    return pids;
}

BoxRequest Enigma2Family::guide(const ChannelKey& key) const
{
    const std::optional<ServiceReference> reference = referenceOf(key);
    // A payload that does not parse as a reference is sent as it stands.
    return request(Request::guide(reference ? reference->text() : key.payload));
}

EpgReply Enigma2Family::readGuide(const QByteArray& reply) const
{
    const Parsed<std::vector<Event>> events = parseEventList(reply);
    return {guideEvents(events.value), events.ok()};
}

BoxRequest Enigma2Family::services(const QByteArray& reference) const
{
    return request(Request::services(QString::fromUtf8(reference)), ListReplyLimit);
}

std::unique_ptr<DownloadPlan> Enigma2Family::downloadPlan(const DownloadOptions& options) const
{
    return std::make_unique<Enigma2DownloadPlan>(*this, options);
}

BoxRequest Enigma2Family::directory(const QString& path) const
{
    return request(Request::fileListing(path), ListReplyLimit);
}

std::vector<DiskEntry> Enigma2Family::readDirectory(const QByteArray& reply, const QString&, int number,
                                                    const MediaFilter& filter) const
{
    const Parsed<FileListing> listing = parseFileListing(reply);
    std::vector<DiskEntry> entries;
    for (const QString& folder : listing.value.folders) {
        // A trailing "/" is cut, except from "/" alone: "/media/hdd/movie/" gives the path
        // "/media/hdd/movie" and the name "movie". Empty names, "." and ".." are skipped.
        const QString path = folder.size() > 1 && folder.endsWith(u'/') ? folder.chopped(1) : folder;
        const QString name = path.section(u'/', -1);
        if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."))
            entries.push_back({{++number, NodeType::Folder, path}, name, TreeImage::DiskFolder});
    }
    for (const QString& file : listing.value.files) {
        const QString name = file.section(u'/', -1);
        // Each file is given a composed service reference as its payload, so it plays through the
        // same reference path as other files.
        const QString payload = ServiceReference::compose(4097, 0, {}, file).text();
        if (std::optional<DiskEntry> entry = fileNode(number + 1, payload, name, name, filter)) {
            entries.push_back(std::move(*entry));
            // number advances only when fileNode keeps the file, so the numbers stay consecutive.
            ++number;
        }
    }
    return entries;
}

BoxRequest Enigma2Family::version() const
{
    return request(Request::deviceInfo());
}

QString Enigma2Family::readVersion(const BoxReply& reply) const
{
    // A failed reply is parsed as empty bytes.
    const Parsed<ReceiverInfo> info = parseDeviceInfo(reply.ok() ? reply.body : QByteArray());
    if (!info.ok())
        return QStringLiteral("unknown");
    const ReceiverInfo& r = info.value;
    // Distribution and image version are joined by a space and trimmed, and empty parts are
    // dropped: model "X", no distribution, image "1.0" and web "2" give "X, 1.0, 2".
    QStringList parts{r.model, QStringList{r.distribution, r.imageVersion}.join(u' ').trimmed(),
                      r.webInterfaceVersion};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

UserRequest Enigma2Family::userCommand(const QString& text) const
{
    if (const std::optional<PowerCommand> command = powerCommandOf(text)) {
        // goesAway marks the commands after which the receiver stops answering for a while.
        const bool goesAway = *command == PowerCommand::DeepStandby || *command == PowerCommand::Reboot ||
                              *command == PowerCommand::RestartGui;
        return {request(Request::setPowerState(*command)), goesAway};
    }
    // Any other text is encoded as UTF-8 and sent as a GET with no session id.
    return {{percentEncode(QByteArrayView(text.toUtf8())), PageReplyLimit, std::nullopt}, false};
}
