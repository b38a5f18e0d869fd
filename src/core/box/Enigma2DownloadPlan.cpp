/*
 * Fits Enigma2::ChannelListPlan to the DownloadPlan calls. next() turns each fetch of the plan
 * into a request through the family and tells its step. answer() passes each reply to the plan.
 * file() builds the channel list from everything gathered and tells the channels.
 */
#include "core/box/Enigma2DownloadPlan.h"

#include "core/box/BoxReply.h"
#include "core/box/Enigma2Family.h"
#include "core/channels/ChannelFileWriter.h"

Enigma2DownloadPlan::Enigma2DownloadPlan(const Enigma2Family& family, const DownloadOptions& options)
    : m_family(family), m_plan({options.everything, options.withRecordings}), m_lastStep(-1)
{}

void Enigma2DownloadPlan::reach(int step, Progress& progress)
{
    // Each step is told once, in order, progress before start: from m_lastStep -1, step 2 tells 0,
    // 1 and 2. A step already told tells nothing.
    while (m_lastStep < step) {
        ++m_lastStep;
        progress.progressChanged(m_lastStep);
        progress.stepStarted(m_lastStep);
    }
}

std::optional<BoxRequest> Enigma2DownloadPlan::next(Progress& progress)
{
    const Enigma2::ChannelListPlan::Fetch* fetch = m_plan.next();
    if (!fetch)
        return std::nullopt;
    reach(fetch->step, progress);
    return m_family.request(fetch->request(), ListReplyLimit);
}

std::optional<DownloadProblem> Enigma2DownloadPlan::answer(const BoxReply& reply, Progress&)
{
    if (reply.ok()) {
        const QString unreadable = m_plan.answer(reply.body);
        if (unreadable.isEmpty())
            return std::nullopt;
        return DownloadProblem{DownloadFailure::NotAList, unreadable};
    }
    // A failed reply ends the download only when the plan cannot leave that list out.
    if (m_plan.leaveOut())
        return std::nullopt;
    return DownloadProblem{DownloadFailure::Receiver, reply.problem};
}

QByteArray Enigma2DownloadPlan::file(Progress& progress)
{
    // Each step the user waits for is told, also one without requests of its own.
    reach(m_plan.progressMaximum() - 1, progress);
    const Enigma2::ChannelListText list = Enigma2::buildChannelList(m_plan.source());
    ChannelFileWriter file;
    for (const QString& line : list.lines)
        file.addLine(line);
    for (const QString& name : list.channelNames)
        progress.channelWritten(name);
    m_channels = int(list.channelNames.size());
    // Reached only after every channel has been told.
    progress.progressChanged(m_plan.progressMaximum());
    return file.file();
}
