/*
 * Runs one user command at a time under a single-shot time limit. run() cancels whatever is still
 * on its way, remembers the label and starts the timer. It then pings twice, waits until the
 * family is known, and sends the request through the same BoxApi. The timer stops on an
 * unreachable network and on any reply, so its timeout fires only while a command is unanswered;
 * the timeout then cancels the API and reports the remembered label.
 */
#include "core/box/UserCommands.h"

#include "core/box/PingStatus.h"

UserCommands::UserCommands(BoxTransport& transport, BoxApi::AddressSource address, QObject* parent,
                           FamilyRef family, int timeLimitMs)
    : QObject(parent), m_api(transport, std::move(address), nullptr, family)
{
    m_timeLimit.setSingleShot(true);
    m_timeLimit.setInterval(timeLimitMs);
    // m_label is read here rather than captured, since the timer always belongs to whichever
    // command run() started last.
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        m_api.cancel();
        Q_EMIT failed(QStringLiteral("\"%1\" failed: no answer came within %2 seconds.")
                          .arg(m_label, QString::number(m_timeLimit.interval() / 1000.0)));
    });
}

void UserCommands::cancel()
{
    m_timeLimit.stop();
    m_api.cancel();
}

void UserCommands::run(const QString& label, const QString& request)
{
    // The old command's timer is stopped and its API traffic cancelled before the new command's
    // label and timer take their place.
    cancel();
    m_label = label;
    m_timeLimit.start();
    m_api.pingTwice([this, label, request](const Reachability& network) {
        Q_EMIT networkChecked(network);
        // An unreachable receiver is already told through networkChecked, so the timer is stopped
        // without a failure report.
        if (!network.reachable) {
            m_timeLimit.stop();
            return;
        }
        m_api.whenFamilyKnown([this, label, request] {
            // A complete address is not one of the family's user commands, so only a path is
            // looked up; streamsEnding goes out before the request is sent.
            if (!request.startsWith(QLatin1String("http")) && m_api.family().userCommand(request).endsStreams)
                Q_EMIT streamsEnding();
            m_api.userCommand(request, [this, label](const BoxReply& reply) {
                m_timeLimit.stop();
                if (!reply.ok())
                    Q_EMIT failed(QStringLiteral("\"%1\" failed: %2").arg(label, reply.problem));
            });
        });
    });
}
