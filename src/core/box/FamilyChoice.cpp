#include "core/box/FamilyChoice.h"

#include "core/enigma2/ControlReplies.h"
#include "core/enigma2/Requests.h"

const ReceiverFamily& FamilyRef::get() const
{
    return m_choice ? m_choice->family() : *m_fixed;
}

void FamilyRef::whenKnown(QObject* context, std::function<void()> then) const
{
    if (m_choice)
        m_choice->whenKnown(context, std::move(then));
    else
        then();
}

void FamilyRef::forget() const
{
    if (m_choice)
        m_choice->forget();
}

FamilyChoice::FamilyChoice(BoxTransport& transport, BoxApi::AddressSource address,
                           std::function<BoxType()> setting, QObject* parent)
    : QObject(parent), m_api(transport, std::move(address)), m_setting(std::move(setting)),
      m_family(&ReceiverFamily::enigma1())
{}

void FamilyChoice::whenKnown(QObject* context, std::function<void()> then)
{
    if (m_state == State::Settled) {
        then();
        return;
    }
    m_waiting.emplace_back(context, std::move(then));
    if (m_state == State::Unsettled)
        ask();
}

void FamilyChoice::forget()
{
    ++m_round;
    m_api.cancel();
    m_state = State::Unsettled;
    if (!m_waiting.empty())
        ask();
}

void FamilyChoice::ask()
{
    const BoxType setting = m_setting();
    m_family = setting == BoxType::Enigma2 ? static_cast<const ReceiverFamily*>(&m_enigma2)
                                           : &ReceiverFamily::enigma1();
    if (setting == BoxType::Enigma1) {
        settle(ReceiverFamily::enigma1(), true);
        return;
    }
    m_state = State::Asking;
    m_enigma2.setSession({});
    m_api.send({Enigma2::Request::deviceInfo().pathAndQuery(), BoxApi::PageLimit},
               [this, round = m_round](const BoxReply& reply) {
                   if (round == m_round)
                       answered(reply);
               });
}

void FamilyChoice::answered(const BoxReply& reply)
{
    const bool enigma2Set = m_setting() == BoxType::Enigma2;
    const Enigma2::Detection found =
        Enigma2::detectReceiver(reply.status, reply.ok() ? reply.body : reply.errorPage);
    switch (found.kind) {
    case Enigma2::ReceiverKind::Enigma1:
        settle(enigma2Set ? static_cast<const ReceiverFamily&>(m_enigma2) : ReceiverFamily::enigma1(), true);
        return;
    case Enigma2::ReceiverKind::OpenWebif:
        settle(m_enigma2, true);
        return;
    case Enigma2::ReceiverKind::DreamboxWebInterface:
        if (found.needsSession)
            askSession();
        else
            settle(m_enigma2, true);
        return;
    case Enigma2::ReceiverKind::Unknown:
        // An answer that tells nothing more settles it as set (Enigma1 for auto); without an
        // answer it is asked again at the next use.
        settle(*m_family, reply.status != 0);
        return;
    }
}

void FamilyChoice::askSession()
{
    m_api.send({Enigma2::Request::session().pathAndQuery(), BoxApi::PageLimit},
               [this, round = m_round](const BoxReply& reply) {
                   if (round != m_round)
                       return;
                   const Enigma2::Parsed<QString> session =
                       Enigma2::parseSessionId(reply.ok() ? reply.body : QByteArray());
                   m_enigma2.setSession(session.value);
                   settle(m_enigma2, session.ok());
               });
}

void FamilyChoice::settle(const ReceiverFamily& family, bool known)
{
    m_family = &family;
    m_state = known ? State::Settled : State::Unsettled;
    for (auto& [context, then] : std::exchange(m_waiting, {}))
        if (context)
            then();
}
