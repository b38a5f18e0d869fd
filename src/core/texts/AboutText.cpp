/*
 * Builds the About box text and fetches the receiver's version page for its Box Info line.
 * aboutText joins fixed and supplied lines with CR LF. askBoxInfo chains a double ping, a wait
 * until the receiver family is known and a version request, and it reports through its callback.
 */
#include "core/texts/AboutText.h"

#include "Version.h"
#include "core/box/BoxApi.h"
#include "core/box/PingStatus.h"
#include "core/common/Cp1252.h"

namespace {

const QString kUnknown = QStringLiteral("unknown");

// "Version" → "Version     : ": the label padded to 12 characters.
QString labelled(const char* label, const QString& value)
{
    // leftJustified(12) pads with spaces but never truncates. "VLC Version" (11 characters) gets
    // one space, and a label longer than 12 would push its colon out of line.
    return QString::fromLatin1(label).leftJustified(12) + QStringLiteral(": ") + value;
}

} // namespace

QString aboutText(const AboutFacts& facts)
{
    return QStringList{QStringLiteral("Orvane"),
                       QStringLiteral("---------"),
                       labelled("Version", QStringLiteral(ORVANE_VERSION)),
                       labelled("Author", QStringLiteral("Pelmar")),
                       labelled("VLC Version", facts.playerVersion),
                       labelled("Box Info", facts.boxInfo),
                       QString(),
                       labelled("Language", facts.languageName),
                       labelled("Author", facts.translator)}
        .join(QStringLiteral("\r\n"));
}

QString boxInfoOf(const BoxReply& reply)
{
    if (!reply.ok() || reply.body.contains("Error"))
        return kUnknown;
    return Cp1252::toUnicode(reply.body);
}

void askBoxInfo(BoxApi& api, std::function<void(const QString& boxInfo)> done)
{
    // The callbacks capture api by reference, so the BoxApi must outlive every pending ping and
    // version request.
    api.pingTwice([&api, done = std::move(done)](const Reachability& network) {
        if (!network.reachable)
            done(kUnknown);
        else
            api.whenFamilyKnown([&api, done] {
                api.version([&api, done](const BoxReply& reply) { done(api.family().readVersion(reply)); });
            });
    });
}
