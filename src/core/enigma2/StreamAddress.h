#pragma once

#include "core/box/ReceiverAddress.h"
#include "core/enigma2/ServiceReference.h"
#include "core/playback/Soundtrack.h"

#include <optional>
#include <vector>

namespace Enigma2 {

// The receiver's stream server: live services as a transport stream, one connection per service.
constexpr int StreamPort = 8001;

// What the player opens, with its options.
struct PlayerTarget
{
    ::StreamAddress address;
    QStringList options;

    bool isEmpty() const { return address.isEmpty(); }
};

// A service from the stream server, "http://[user:password@]host:8001/<reference>", with the
// programme number (":program=<SID>") so the player takes the service's programme out of the
// transponder's whole programme table. An IPTV entry plays from its own address. Markers, bouquets
// and references the server cannot take (a "?" in them) give an empty target.
PlayerTarget liveStream(const ServiceReference& reference, const ReceiverAddress& receiver,
                        int port = StreamPort);

// A recording or other file of the receiver's disk through OpenWebif's file server on the web port,
// which serves ranges, so the player can seek in it.
PlayerTarget diskFile(const QString& path, const ReceiverAddress& receiver);

// One soundtrack of the playing stream and the language of its programme map entry ("deu").
using Soundtrack = ::Soundtrack;

// The preferred languages of the settings (s_lang1, s_lang2), each of which may list several
// separated by "/", in order.
QStringList preferredLanguages(const QString& first, const QString& second);

// The soundtrack to play: the first one in the first language wins outright; else the last one in
// any other preferred language; none when no soundtrack is in any of them (the player keeps its
// own choice). Letter case does not matter.
std::optional<int> chooseSoundtrack(const std::vector<Soundtrack>& soundtracks, const QStringList& languages);

} // namespace Enigma2
