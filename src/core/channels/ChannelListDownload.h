#pragma once

#include "core/box/BoxApi.h"
#include "core/channels/DownloadPlan.h"

#include <QObject>
#include <QTimer>
#include <memory>

// Downloads the receiver's bouquets and services into the channel list file (see ChannelFile), in
// the way of the receiver's family (its DownloadPlan): the user bouquets of TV, radio and files,
// the recordings when asked for, and with "everything" the satellites' service lists. The receiver
// is pinged first. The new list is built in memory and replaces channels.txt only once every
// request has been answered and the whole file has been written; any failure, a list that holds no
// service line (another server's page, junk), a download that outlasts its deadline, or a cancel,
// leaves the previous list as it was.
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

    using Failure = DownloadFailure;

    // The steps the user is told about, in order.
    static constexpr const char* StepTexts[4] = {"Getting TV Data", "Getting Radio Data", "Getting File Data",
                                                 "Getting Everything Else"};

    ChannelListDownload(BoxTransport& transport, BoxApi::AddressSource address, Options options,
                        QObject* parent = nullptr, FamilyRef family = ReceiverFamily::enigma1());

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
    // The plan's news, passed on as this object's signals.
    class Reporter final : public DownloadPlan::Progress
    {
    public:
        explicit Reporter(ChannelListDownload& download) : m_download(download) {}
        void stepStarted(int step) override { Q_EMIT m_download.stepStarted(step); }
        void progressChanged(int value) override { Q_EMIT m_download.progressChanged(value); }
        void channelWritten(const QString& name) override { Q_EMIT m_download.channelWritten(name); }

    private:
        ChannelListDownload& m_download;
    };

    void next();
    void finish();
    void fail(Failure failure, const QString& problem);

    Options m_options;
    BoxApi m_api;
    QTimer m_deadline;
    Reporter m_reporter{*this};
    std::unique_ptr<DownloadPlan> m_plan;
};
