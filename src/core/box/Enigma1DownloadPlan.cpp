/*
 * Runs a channel list download as a queue of tasks. next() pops step and progress tasks, telling
 * each to Progress, until it reaches a list task. It keeps that task in m_asked and returns the
 * family's services request for it. answer() checks the reply and passes it to received(), which
 * either writes the services into m_file or puts the bouquets it lists at the front of the queue.
 * A failed or unreadable reply empties the queue, so next() then returns nothing.
 */
#include "core/box/Enigma1DownloadPlan.h"

#include "core/box/BoxReply.h"
#include "core/channels/ChannelFile.h"

#include <cctype>

namespace {

// Each non-empty line of a reply, in order.
template <typename Use> void forEachLine(QByteArrayView reply, Use use)
{
    for (const QByteArrayView line : ChannelFile::split(reply, '\n'))
        if (!line.isEmpty())
            use(line);
}

// The start of a service reference: ten fields of hexadecimal digits, each followed by ":".
bool isServiceReference(QByteArrayView field)
{
    // Each field needs at least one hex digit before its ":". "1:2:3:4:5:6:7:8:9:a:" passes, and
    // "1::…" fails. Whatever follows the tenth ":" is not looked at.
    int fields = 0;
    qsizetype digits = 0;
    for (const char c : field) {
        if (fields == 10)
            break;
        if (c == ':' && digits > 0) {
            ++fields;
            digits = 0;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else {
            return false;
        }
    }
    return fields == 10;
}

// A reply to one of the fixed list requests: empty, the receiver's "E: ..." of a list it lacks, or
// lines of which at least one is a service line (a reference and a name).
bool isServiceList(const QByteArray& reply)
{
    if (reply.trimmed().isEmpty() || reply.startsWith("E:"))
        return true;
    bool found = false;
    forEachLine(reply, [&found](QByteArrayView line) {
        const qsizetype end = line.indexOf(';');
        // end > 0 rejects a line that starts with ";". One service line anywhere is enough.
        found = found || (end > 0 && isServiceReference(line.first(end)));
    });
    return found;
}

} // namespace

Enigma1DownloadPlan::Enigma1DownloadPlan(const ReceiverFamily& family, const DownloadOptions& options)
    : m_family(family)
{
    using T = Task;
    // Progress 0 to 2 and steps 0 to 2 each come before one of the three user bouquet lists. The
    // reference strings go out as they stand.
    m_tasks = {{T::Progress, 0}, {T::Step, 0}, {T::UserBouquets, 0, "4097:7:0:6:0:0:0:0:0:0:"},
               {T::Progress, 1}, {T::Step, 1}, {T::UserBouquets, 0, "4097:7:0:4:0:0:0:0:0:0:"},
               {T::Progress, 2}, {T::Step, 2}, {T::UserBouquets, 0, "4097:7:0:3:0:0:0:0:0:0:"}};
    if (options.withRecordings)
        m_tasks.push_back({T::Recordings, 0, "4097:7:0:1:0:0:0:0:0:0:"});
    m_tasks.push_back({T::Progress, 3});
    // With everything, step 3 adds the TV and radio satellite lists. Their names, "TV" and
    // "Radio", later replace "services" in the bouquet names.
    if (options.everything) {
        m_tasks.push_back({T::Step, 3});
        m_tasks.push_back({T::Satellites, 0, "1:15:fffffffc:12:0:0:0:0:0:0:", "TV"});
        m_tasks.push_back({T::Satellites, 0, "1:15:fffffffc:4:0:0:0:0:0:0:", "Radio"});
        m_tasks.push_back({T::Progress, 4});
    }
    // Finish stays last, because bouquet tasks are always put in front of the queue and never
    // behind it.
    m_tasks.push_back({T::Finish});
}

std::optional<BoxRequest> Enigma1DownloadPlan::next(DownloadPlan::Progress& progress)
{
    // Step and progress tasks only report, and the loop goes on. Every other kind stops the loop
    // with a request.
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
            // Clears the queue so that a later call also returns nothing.
            m_tasks.clear();
            return std::nullopt;
        default:
            m_asked = task;
            return m_family.services(task.reference);
        }
    }
    return std::nullopt;
}

std::optional<DownloadProblem> Enigma1DownloadPlan::answer(const BoxReply& reply,
                                                           DownloadPlan::Progress& progress)
{
    // The remembered task is taken out, so an answer with no request before it only has its ok()
    // state checked.
    const std::optional<Task> asked = std::exchange(m_asked, std::nullopt);
    if (!reply.ok()) {
        m_tasks.clear();
        return DownloadProblem{DownloadFailure::Receiver, reply.problem};
    }
    // Bouquet replies are not tested as lists. received() skips those that contain "error".
    if (asked && asked->kind != Task::Bouquet && !isServiceList(reply.body)) {
        m_tasks.clear();
        return DownloadProblem{DownloadFailure::NotAList,
                               QStringLiteral("The receiver's answer was not a channel list.")};
    }
    if (asked)
        received(*asked, reply.body, progress);
    return std::nullopt;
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
        // From a user bouquet list, every line with two fields becomes a bouquet. From a satellite
        // list, only lines containing "services" do, renamed: "Sat services" under the "TV" task
        // becomes "Sat TV".
        if (task.kind == Task::UserBouquets)
            bouquets.push_back({Task::Bouquet, 0, fields[0].toByteArray(), fields[1].toByteArray()});
        else if (line.contains("services"))
            bouquets.push_back({Task::Bouquet, 0, fields[0].toByteArray(),
                                fields[1].toByteArray().replace("services", task.name)});
    });
    // The bouquets go to the front in their reply order, ahead of the fixed lists still queued.
    m_tasks.insert(m_tasks.begin(), bouquets.begin(), bouquets.end());
}

void Enigma1DownloadPlan::writeBouquet(const QByteArray& name, QByteArrayView services,
                                       DownloadPlan::Progress& progress)
{
    // The bouquet is added even when no line of it gives a channel.
    m_file.addBouquet(name);
    forEachLine(services, [&](QByteArrayView line) {
        if (const std::optional<QString> channel = m_file.addChannel(line)) // none without a name
            progress.channelWritten(*channel);
    });
}
