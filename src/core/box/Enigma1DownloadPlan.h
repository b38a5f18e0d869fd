#pragma once

#include "core/channels/ChannelFileWriter.h"
#include "core/channels/DownloadPlan.h"

#include <deque>

// The channel list download from an Enigma1 receiver (cgi-bin/getServices): the user bouquets of
// TV, radio and files, each bouquet's services as they come; the recordings when asked for; with
// everything the satellites' service lists. Lines are taken as the receiver sends them, one byte
// per character. Any failed request ends the download.
class Enigma1DownloadPlan final : public DownloadPlan
{
public:
    Enigma1DownloadPlan(const ReceiverFamily& family, const DownloadOptions& options);

    std::optional<BoxRequest> next(Progress& progress) override;
    std::optional<DownloadProblem> answer(const BoxReply& reply, Progress& progress) override;
    QByteArray file(Progress&) override { return m_file.file(); }
    int channels() const override { return m_file.channels(); }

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

    void received(const Task& task, const QByteArray& reply, DownloadPlan::Progress& progress);
    void writeBouquet(const QByteArray& name, QByteArrayView services, DownloadPlan::Progress& progress);

    const ReceiverFamily& m_family;
    std::deque<Task> m_tasks;
    std::optional<Task> m_asked; // the task whose list was asked for last
    ChannelFileWriter m_file;
};
