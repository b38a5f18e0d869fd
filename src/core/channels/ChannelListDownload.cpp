#include "core/channels/ChannelListDownload.h"

#include "core/box/PingStatus.h"
#include "core/channels/ChannelFile.h"
#include "core/common/AtomicFile.h"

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
        found = found || (end > 0 && isServiceReference(line.first(end)));
    });
    return found;
}

} // namespace

ChannelListDownload::ChannelListDownload(BoxTransport& transport, BoxApi::AddressSource address,
                                         Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_api(transport, std::move(address))
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(Failure::Receiver,
             QStringLiteral("The receiver did not send the whole channel list within %1 seconds.")
                 .arg(m_options.deadlineMs / 1000));
    });
}

void ChannelListDownload::start()
{
    m_deadline.start(m_options.deadlineMs);
    m_api.pingTwice([this](const Reachability& network) {
        if (!network.reachable) {
            m_deadline.stop();
            Q_EMIT unreachable(network.problem);
            return;
        }
        using T = Task;
        m_tasks = {{T::Progress, 0}, {T::Step, 0}, {T::UserBouquets, 0, "4097:7:0:6:0:0:0:0:0:0:"},
                   {T::Progress, 1}, {T::Step, 1}, {T::UserBouquets, 0, "4097:7:0:4:0:0:0:0:0:0:"},
                   {T::Progress, 2}, {T::Step, 2}, {T::UserBouquets, 0, "4097:7:0:3:0:0:0:0:0:0:"}};
        if (m_options.withRecordings)
            m_tasks.push_back({T::Recordings, 0, "4097:7:0:1:0:0:0:0:0:0:"});
        m_tasks.push_back({T::Progress, 3});
        if (m_options.everything) {
            m_tasks.push_back({T::Step, 3});
            m_tasks.push_back({T::Satellites, 0, "1:15:fffffffc:12:0:0:0:0:0:0:", "TV"});
            m_tasks.push_back({T::Satellites, 0, "1:15:fffffffc:4:0:0:0:0:0:0:", "Radio"});
            m_tasks.push_back({T::Progress, 4});
        }
        m_tasks.push_back({T::Finish});
        next();
    });
}

void ChannelListDownload::cancel()
{
    m_deadline.stop();
    m_api.cancel();
    m_tasks.clear();
}

void ChannelListDownload::fail(Failure failure, const QString& problem)
{
    cancel();
    Q_EMIT failed(failure, problem);
}

void ChannelListDownload::next()
{
    while (!m_tasks.empty()) {
        const Task task = m_tasks.front();
        m_tasks.pop_front();
        switch (task.kind) {
        case Task::Step:
            Q_EMIT stepStarted(task.value);
            break;
        case Task::Progress:
            Q_EMIT progressChanged(task.value);
            break;
        case Task::Finish:
            finish();
            return;
        default:
            fetch(task);
            return;
        }
    }
}

void ChannelListDownload::fetch(const Task& task)
{
    m_api.services(task.reference, [this, task](const BoxReply& reply) {
        if (!reply.ok()) {
            fail(Failure::Receiver, reply.problem);
            return;
        }
        if (task.kind != Task::Bouquet && !isServiceList(reply.body)) {
            fail(Failure::NotAList, QStringLiteral("The receiver's answer was not a channel list."));
            return;
        }
        received(task, reply.body);
        next();
    });
}

void ChannelListDownload::received(const Task& task, const QByteArray& reply)
{
    switch (task.kind) {
    case Task::Recordings:
        if (!reply.contains("error"))
            writeBouquet("Recordings", reply);
        return;
    case Task::Bouquet:
        if (!reply.contains("error")) // the whole bouquet is left out
            writeBouquet(task.name, reply);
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

void ChannelListDownload::writeBouquet(const QByteArray& name, QByteArrayView services)
{
    m_file.addBouquet(name);
    forEachLine(services, [this](QByteArrayView line) {
        if (const std::optional<QString> channel = m_file.addChannel(line)) // none without a name
            Q_EMIT channelWritten(*channel);
    });
}

void ChannelListDownload::finish()
{
    m_deadline.stop();
    QString error;
    if (!writeFileAtomically({m_options.channelsPath, m_file.file()}, &error)) {
        Q_EMIT failed(Failure::NotWritten,
                      QStringLiteral("The channel list could not be written: %1").arg(error));
        return;
    }
    Q_EMIT finished(m_file.channels());
}
