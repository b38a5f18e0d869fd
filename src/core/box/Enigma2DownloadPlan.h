#pragma once

#include "core/channels/DownloadPlan.h"
#include "core/enigma2/ChannelListPlan.h"

class Enigma2Family;

// The channel list download from an Enigma2 receiver (see Enigma2::ChannelListPlan for what is
// asked, Enigma2::buildChannelList for the lines): the steps are told as the requests reach them,
// and the channels once the file is made from every answer. A list the receiver cannot serve is
// left out; only a failed root list ends the download.
class Enigma2DownloadPlan final : public DownloadPlan
{
public:
    Enigma2DownloadPlan(const Enigma2Family& family, const DownloadOptions& options);

    std::optional<BoxRequest> next(Progress& progress) override;
    std::optional<DownloadProblem> answer(const BoxReply& reply, Progress& progress) override;
    QByteArray file(Progress& progress) override;
    int channels() const override { return m_channels; }

private:
    // Tells every step up to this one that has not been told yet.
    void reach(int step, Progress& progress);

    const Enigma2Family& m_family;
    Enigma2::ChannelListPlan m_plan;
    int m_lastStep; // the last step that the user was told
    int m_channels = 0;
};
