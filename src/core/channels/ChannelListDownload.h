#pragma once

#include "core/box/BoxApi.h"
#include "core/channels/ChannelFileWriter.h"

#include <QObject>
#include <QTimer>
#include <deque>

// Downloads the receiver's bouquets and services into the channel list file (see ChannelFile):
// the user bouquets of TV, radio and files, the recordings when asked for, and with "everything"
// the satellites' service lists. The receiver is pinged first. The new list is built in memory
// and replaces channels.txt only once every request has been answered and the whole file has
// been written; any failure, a list that holds no service line (another server's page, junk), a
// download that outlasts its deadline, or a cancel, leaves the previous list as it was.
class ChannelListDownload final : public QObject
{
    Q_OBJECT
public:
    // However slowly the receiver answers, a download ends after this.
    static constexpr int DeadlineMs = 5 * 60 * 1000;

    struct Options
    {
        bool everything = false;
        bool withRecordings = false;
        QString channelsPath;
        int deadlineMs = DeadlineMs;
    };

    // Why a download ended without a new list.
    enum class Failure
    {
        Receiver,  // no answer, a refused login, an error page, no whole list before the deadline
        NotAList,  // the receiver's answer was no channel list
        NotWritten // channels.txt could not be written
    };

    // The steps the user is told about, in order.
    static constexpr const char* StepTexts[4] = {"Getting TV Data", "Getting Radio Data", "Getting File Data",
                                                 "Getting Everything Else"};

    ChannelListDownload(BoxTransport& transport, BoxApi::AddressSource address, Options options,
                        QObject* parent = nullptr);

    void start();
    void cancel();

Q_SIGNALS:
    void unreachable(const QString& pingStatus); // nothing was asked or written
    void stepStarted(int step);                  // index into StepTexts
    void channelWritten(const QString& name);
    void progressChanged(int value); // 0 to 3, or 4 with everything
    void finished(int channels);
    void failed(ChannelListDownload::Failure failure, const QString& problem);

private:
    struct Task
    {
        enum Kind
        {
            Step,
            Progress,
            UserBouquets, // a list of bouquets
            Satellites,   // a list of satellites' lists, only "services" lines taken
            Recordings,   // a list of services under one "Recordings" bouquet
            Bouquet,      // a list of services
            Finish,
        };
        Task(Kind kind, int value = 0, QByteArray reference = {}, QByteArray name = {})
            : kind(kind), value(value), reference(std::move(reference)), name(std::move(name))
        {}
        Kind kind;
        int value;
        QByteArray reference;
        QByteArray name;
    };

    void next();
    void fetch(const Task& task);
    void received(const Task& task, const QByteArray& reply);
    void writeBouquet(const QByteArray& name, QByteArrayView services);
    void finish();
    void fail(Failure failure, const QString& problem);

    Options m_options;
    BoxApi m_api;
    QTimer m_deadline;
    std::deque<Task> m_tasks;
    ChannelFileWriter m_file;
};
