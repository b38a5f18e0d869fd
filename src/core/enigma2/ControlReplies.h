#pragma once

#include "core/enigma2/XmlPage.h"

namespace Enigma2 {

// The e2simplexmlresult page (web/zap, web/message, the timer calls). The text is translated into
// the receiver's language, so only the state says whether it worked. A zap reports True even when
// the box could not tune.
struct SimpleResult
{
    bool state = false;
    QString text;
};
Parsed<SimpleResult> parseSimpleResult(const QByteArray& reply);

// The e2powerstate page (web/powerstate): true while the receiver is in standby. After a change
// OpenWebif still reports the state before it; ask again about a second later.
Parsed<bool> parsePowerState(const QByteArray& reply);

// The e2sessionid page (web/session of the Dreambox web interface): the id its other calls need.
Parsed<QString> parseSessionId(const QByteArray& reply);

// What answered the one detection request, GET web/deviceinfo.
enum class ReceiverKind
{
    Unknown, // none of the known answers: no receiver of either kind, or one that failed
    Enigma1,
    OpenWebif,
    DreamboxWebInterface,
};

struct Detection
{
    ReceiverKind kind = ReceiverKind::Unknown;
    bool needsLogin = false;      // 401: the web interface wants credentials
    bool needsSession = false;    // 412: fetch web/session, then send sessionid= with every call
    bool addressRejected = false; // 403.6: OpenWebif without authentication accepts its own subnet only
};

// Tells the receiver from the status, body and (when the transport has it) the realm of the
// WWW-Authenticate header of its answer to web/deviceinfo.
Detection detectReceiver(int status, const QByteArray& body, const QString& realm = {});

} // namespace Enigma2
