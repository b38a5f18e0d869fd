#pragma once

#include "core/box/BoxApi.h"

#include <QTimer>

// The User menu's requests: the receiver is pinged twice first, and a request goes out only when
// the second answer says it is there, in the words of the receiver's family. The reply itself is
// not looked at; a request that fails is reported. A new command supersedes one still on its way,
// and so does the user's zap (cancel()); a command that has not been answered within its time
// limit is given up and reported, so that a target that hangs never holds the receiver's other
// requests for long.
class UserCommands final : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeLimitMs = 8000;

    UserCommands(BoxTransport& transport, BoxApi::AddressSource address, QObject* parent = nullptr,
                 FamilyRef family = ReceiverFamily::enigma1(), int timeLimitMs = TimeLimitMs);

    // label names the command in a report; request is a path below the web interface, or a
    // complete address when it starts with "http".
    void run(const QString& label, const QString& request);
    // Drops the command still on its way, unreported.
    void cancel();

Q_SIGNALS:
    void networkChecked(const Reachability& network);
    void failed(const QString& message);
    // The command makes the receiver go away (shut down, restart): its streams are to be let go
    // now, or it would wait for them.
    void streamsEnding();

private:
    BoxApi m_api;
    QTimer m_timeLimit;
    QString m_label; // of the command on its way
};
