#pragma once

#include <QString>
#include <functional>

class BoxApi;
struct BoxReply;

// What the About box tells, line by line, labels padded so that their colons line up.
struct AboutFacts
{
    QString playerVersion;
    QString boxInfo; // the receiver's version page; may span lines
    QString languageName;
    QString translator;
};

// The About text, lines separated by CR LF.
QString aboutText(const AboutFacts& facts);

// An Enigma1 receiver's version page, or "unknown" when it was not answered or holds "Error".
QString boxInfoOf(const BoxReply& reply);

// Pings the receiver twice and, when the second answer says it is there, asks for its version
// in the words of its family; done gets the box information ("unknown" when the receiver is not
// reachable).
void askBoxInfo(BoxApi& api, std::function<void(const QString& boxInfo)> done);
