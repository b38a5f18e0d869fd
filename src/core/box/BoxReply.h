#pragma once

#include <QByteArray>
#include <QString>

// What came back for one request to the receiver's web interface. Only a 2xx status with a body
// within its size limit counts: an error page (a refused login, 404, 500, a redirect) is a failed
// request like no answer at all, and is never parsed.
struct BoxReply
{
    int status = 0;       // HTTP status, 0 when no reply came
    QByteArray body;      // one byte per character (Windows-1252), NUL bytes removed
    QString problem;      // empty on success; else what went wrong, in words for the user
    QByteArray errorPage; // the body of a reply with an error status: only for telling receivers apart

    bool ok() const { return problem.isEmpty(); }
    bool refusedLogin() const { return status == 401; }

    static BoxReply answered(int status, QByteArray body);
    static BoxReply noAnswer() { return {0, {}, QStringLiteral("The receiver did not answer."), {}}; }
    static BoxReply tooLarge(qsizetype limit);
};
