#include "core/box/Enigma1DownloadPlan.h"

#include "core/box/BoxReply.h"
#include "core/channels/ChannelFile.h"

namespace {

// Each non-empty line of a reply, in order.
template <typename Use> void forEachLine(QByteArrayView reply, Use use)
{
    for (const QByteArrayView line : ChannelFile::split(reply, '\n'))
        if (!line.isEmpty())
            use(line);
}

} // namespace

Enigma1DownloadPlan::Enigma1DownloadPlan(const ReceiverFamily& family, const DownloadOptions& options)
    : m_family(family)
{
    using T = Task;
    m_tasks = {{T::Progress, 0}, {T::Step, 0}, {T::UserBouquets, 0, "4097:7:0:6:0:0:0:0:0:0:"},
               {T::Progress, 1}, {T::Step, 1}, {T::UserBouquets, 0, "4097:7:0:4:0:0:0:0:0:0:"},
               {T::Progress, 2}, {T::Step, 2}, {T::UserBouquets, 0, "4097:7:0:3:0:0:0:0:0:0:"}};
    if (options.withRecordings)
        m_tasks.push_back({T::Recordings, 0, "4097:7:0:1:0:0:0:0:0:0:"});
    m_tasks.push_back({T::Progress, 3});
    if (options.everything) {
        m_tasks.push_back({T::Step, 3});
        m_tasks.push_back({T::Satellites, 0, "1:15:fffffffc:12:0:0:0:0:0:0:", "TV"});
        m_tasks.push_back({T::Satellites, 0, "1:15:fffffffc:4:0:0:0:0:0:0:", "Radio"});
        m_tasks.push_back({T::Progress, 4});
    }
    m_tasks.push_back({T::Finish});
}

std::optional<BoxRequest> Enigma1DownloadPlan::next(DownloadPlan::Progress& progress)
{
    while (!m_tasks.empty()) {
        const Task task = m_tasks.front();
        m_tasks.pop_front();
        switch (task.kind) {
        case Task::Step:
            progress.stepStarted(task.value);
            break;
        case Task::Progress:
            progress.progressChanged(task.value);
            break;
        case Task::Finish:
            m_tasks.clear();
            return std::nullopt;
        default:
            m_asked = task;
            return m_family.services(task.reference);
        }
    }
    return std::nullopt;
}

QString Enigma1DownloadPlan::answer(const BoxReply& reply, DownloadPlan::Progress& progress)
{
    if (!reply.ok()) {
        m_tasks.clear();
        return reply.problem;
    }
    if (const std::optional<Task> asked = std::exchange(m_asked, std::nullopt))
        received(*asked, reply.body, progress);
    return {};
}

void Enigma1DownloadPlan::received(const Task& task, const QByteArray& reply,
                                   DownloadPlan::Progress& progress)
{
    switch (task.kind) {
    case Task::Recordings:
        if (!reply.contains("error"))
            writeBouquet("Recordings", reply, progress);
        return;
    case Task::Bouquet:
        if (!reply.contains("error")) // the whole bouquet is left out
            writeBouquet(task.name, reply, progress);
        return;
    default:
        break;
    }
    // A list of bouquets: each is asked for next, in order, before the tasks that follow.
    std::vector<Task> bouquets;
    forEachLine(reply, [&](QByteArrayView line) {
        const ChannelFile::Pieces fields = ChannelFile::split(line, ';');
        if (fields.size() < 2)
            return;
        if (task.kind == Task::UserBouquets)
            bouquets.push_back({Task::Bouquet, 0, fields[0].toByteArray(), fields[1].toByteArray()});
        else if (line.contains("services"))
            bouquets.push_back({Task::Bouquet, 0, fields[0].toByteArray(),
                                fields[1].toByteArray().replace("services", task.name)});
    });
    m_tasks.insert(m_tasks.begin(), bouquets.begin(), bouquets.end());
}

void Enigma1DownloadPlan::writeBouquet(const QByteArray& name, QByteArrayView services,
                                       DownloadPlan::Progress& progress)
{
    m_file.addBouquet(name);
    forEachLine(services, [&](QByteArrayView line) {
        if (const std::optional<QString> channel = m_file.addChannel(line)) // none without a name
            progress.channelWritten(*channel);
    });
}
