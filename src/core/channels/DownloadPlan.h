#pragma once

#include "core/box/ReceiverFamily.h"

#include <QString>

struct BoxReply;

// What the channel list download is asked for.
struct DownloadOptions
{
    bool everything = false;     // the satellites' service lists too
    bool withRecordings = false; // the receiver's recordings as a bouquet
};

// Why a download ended without a new list.
enum class DownloadFailure
{
    Receiver,  // no answer, a refused login, an error page, no whole list before the deadline
    NotAList,  // the receiver's answer was no channel list
    NotWritten // channels.txt could not be written
};

struct DownloadProblem
{
    DownloadFailure failure;
    QString text;
};

// One family's channel list download: which list to ask for next, what each answer adds, and the
// channel list file the answers make. ChannelListDownload runs it: it sends next() until there is
// nothing more, hands each reply to answer(), and writes file() in place of channels.txt.
class DownloadPlan
{
public:
    // What the user is told while the download goes on.
    class Progress
    {
    public:
        virtual ~Progress() = default;
        virtual void stepStarted(int step) = 0; // index into ChannelListDownload::StepTexts
        virtual void progressChanged(int value) = 0;
        virtual void channelWritten(const QString& name) = 0;
    };

    virtual ~DownloadPlan() = default;

    // The request to send next; none when every list is in.
    virtual std::optional<BoxRequest> next(Progress& progress) = 0;
    // Takes the reply to next()'s request; a problem when the download must stop (the old list
    // stays).
    virtual std::optional<DownloadProblem> answer(const BoxReply& reply, Progress& progress) = 0;
    // The whole channel list file, once next() gives nothing more.
    virtual QByteArray file(Progress& progress) = 0;
    virtual int channels() const = 0; // the channel lines of file()
};
