#include "core/box/UserCommands.h"

#include "core/box/PingStatus.h"

UserCommands::UserCommands(BoxTransport& transport, BoxApi::AddressSource address, QObject* parent,
                           FamilyRef family)
    : QObject(parent), m_api(transport, std::move(address), nullptr, family)
{}

void UserCommands::run(const QString& label, const QString& request)
{
    m_api.cancel();
    m_api.pingTwice([this, label, request](const Reachability& network) {
        Q_EMIT networkChecked(network);
        if (!network.reachable)
            return;
        m_api.whenFamilyKnown([this, label, request] {
            if (!request.startsWith(QLatin1String("http")) && m_api.family().userCommand(request).endsStreams)
                Q_EMIT streamsEnding();
            m_api.userCommand(request, [this, label](const BoxReply& reply) {
                if (!reply.ok())
                    Q_EMIT failed(QStringLiteral("\"%1\" failed: %2").arg(label, reply.problem));
            });
        });
    });
}
