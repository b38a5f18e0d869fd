/*
 * Turns a raw HTTP status and body into a BoxReply: any status outside 200 to 299 gets a problem
 * text, and its body is kept only as errorPage.
 */
#include "core/box/BoxReply.h"

BoxReply BoxReply::answered(int status, QByteArray body)
{
    BoxReply reply{status, std::move(body), {}, {}};
    if (status == 401)
        reply.problem = QStringLiteral("The receiver refused the login: check the user name and password.");
    else if (status < 200 || status > 299)
        reply.problem = QStringLiteral("The receiver answered with HTTP status %1.").arg(status);
    if (!reply.ok())
        reply.errorPage = std::exchange(reply.body, {});
    return reply;
}

BoxReply BoxReply::tooLarge(qsizetype limit)
{
    // The limit is shown in whole megabytes, rounded down: 1536 KiB gives 1. The status stays 0,
    // as with no answer.
    return {0, {}, QStringLiteral("The receiver's reply was larger than %1 MB.").arg(limit >> 20), {}};
}
