#pragma once

#include "core/box/BoxApi.h"
#include "core/box/Enigma2Family.h"
#include "core/settings/Settings.h"

#include <QObject>
#include <QPointer>

// Which family the receiver belongs to: as the settings say (s_boxtype), or with "auto" as its
// answer to one harmless request tells, GET web/deviceinfo (an Enigma2 receiver answers it, an
// Enigma1 receiver answers 404). That request also tells OpenWebif from the Dreambox web
// interface, whose default security then hands out a session id (web/session) that every later
// call carries. The answer is asked for once per start, when it is first needed, and again only
// when no answer came, the settings changed or the receiver forgot the session. An answer that
// tells neither, and no answer, leave the program speaking Enigma1 (Enigma2 when so set).
class FamilyChoice final : public QObject
{
    Q_OBJECT
public:
    FamilyChoice(BoxTransport& transport, BoxApi::AddressSource address, std::function<BoxType()> setting,
                 QObject* parent = nullptr);

    const ReceiverFamily& family() const { return *m_family; }
    // Runs then once the family is settled (at once when it is), also when no answer came; never
    // once context is gone.
    void whenKnown(QObject* context, std::function<void()> then);
    // The next use settles it anew.
    void forget();

private:
    void ask();
    void answered(const BoxReply& reply);
    void askSession();
    // The family to speak from now on; known: no need to ask again.
    void settle(const ReceiverFamily& family, bool known);

    BoxApi m_api;
    std::function<BoxType()> m_setting;
    Enigma2Family m_enigma2;
    const ReceiverFamily* m_family;
    enum class State
    {
        Unsettled,
        Asking,
        Settled,
    } m_state = State::Unsettled;
    quint64 m_round = 0; // counts forget(): an answer to an earlier round is dropped
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
};
