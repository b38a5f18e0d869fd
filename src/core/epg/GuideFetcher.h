#pragma once

#include "core/box/BoxApi.h"
#include "core/epg/Guide.h"

#include "core/common/ThreadHandoff.h"

#include <QObject>
#include <QTimer>
#include <thread>

class Clock;

// The guide of the programme now running, for the EPG overview: asked for after a channel has
// started playing, every second (Timer2) until the receiver has one, then no more. The reply is
// read off the window's thread, so even a long one holds nothing up; stopping drops whatever is
// still out or being read.
class GuideFetcher final : public QObject
{
    Q_OBJECT
public:
    GuideFetcher(BoxTransport& transport, BoxApi::AddressSource address, FamilyRef family, const Clock& clock,
                 QObject* parent = nullptr);
    ~GuideFetcher() override;
    Q_DISABLE_COPY_MOVE(GuideFetcher)

    void start(const ChannelKey& key, const QString& channelName);
    void stop();
    void tick(); // Timer2: tests call it directly
    bool polling() const { return m_poll.isActive(); }
    QString lastReply() const { return m_reply; } // Text5

Q_SIGNALS:
    void titleChanged(const QString& title); // the channel and its running programme
    void eventChanged(const QString& name);  // the running programme alone
    void descriptionChanged(const QString& description);
    void textChanged(const QString& text);

private:
    void replied(const BoxReply& reply);
    void show(const EpgReply& guide);

    BoxApi m_api;
    const Clock& m_clock;
    ChannelKey m_key;
    QString m_channelName;
    QString m_reply;
    QTimer m_poll;            // Timer2
    quint64 m_round = 0;      // counts the starts and stops; a guide read for an earlier one is dropped
    ThreadHandoff m_readings; // the guides read, back from the reading thread
    std::thread m_reader;
};
