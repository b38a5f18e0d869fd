// The channel list download against a receiver that answers from the input: its first byte
// chooses "everything" (bit 0) and the recordings (bit 1); the rest are the pages asked for, one
// after the other, separated by NUL bytes (which no reply carries). The pings always answer.
//
// A failed download writes nothing. A finished one's channels.txt must read back as the
// channels it announced, in order and by name, and stay as they are through every save and load
// (see channel_file).
#include "ChannelFileCheck.h"
#include "FuzzInput.h"
#include "core/channels/ChannelListDownload.h"

#include <QPointer>
#include <deque>

namespace {

class ScriptedReceiver final : public BoxTransport
{
public:
    explicit ScriptedReceiver(const QByteArray& pages) : m_pages(pages.split('\0')) {}

    Ticket send(const HttpRequest&, QObject* context, ReplyHandler done) override
    {
        const QByteArray page = m_next < m_pages.size() ? m_pages[m_next++] : QByteArray();
        m_queue.push_back({++m_ticket, context, [done, page] { done(BoxReply::answered(200, page)); }});
        return m_ticket;
    }
    Ticket ping(const QString&, QObject* context, PingHandler done) override
    {
        m_queue.push_back({++m_ticket, context, [done] { done(0); }});
        return m_ticket;
    }
    void cancel(Ticket ticket) override
    {
        std::erase_if(m_queue, [ticket](const Request& r) { return r.ticket == ticket; });
    }
    bool systemOffline() const override { return false; }

    // Answers in order until nothing waits.
    void answerAll()
    {
        while (!m_queue.empty()) {
            const Request request = std::move(m_queue.front());
            m_queue.pop_front();
            if (request.context)
                request.answer();
        }
    }

private:
    struct Request
    {
        Ticket ticket;
        QPointer<QObject> context;
        std::function<void()> answer;
    };
    QList<QByteArray> m_pages;
    qsizetype m_next = 0;
    std::deque<Request> m_queue;
    Ticket m_ticket = 0;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString path = scratchFolder().filePath(QStringLiteral("channels.txt"));
    QFile::remove(path);
    ScriptedReceiver receiver(inputBytes(data + 1, size - 1));
    const auto address = [] { return ReceiverAddress{QStringLiteral("127.0.0.9"), {}, {}, {}, {}, {}}; };
    ChannelListDownload download(receiver, address, {(data[0] & 1) != 0, (data[0] & 2) != 0, path});
    QStringList announced;
    int finished = -1;
    QObject::connect(&download, &ChannelListDownload::channelWritten,
                     [&announced](const QString& name) { announced << name; });
    QObject::connect(&download, &ChannelListDownload::finished,
                     [&finished](int channels) { finished = channels; });
    bool failed = false;
    QObject::connect(&download, &ChannelListDownload::failed, [&failed] { failed = true; });
    download.start();
    receiver.answerAll();
    if (failed) {
        FUZZ_CHECK(finished < 0 && !QFile::exists(path)); // nothing written
        return 0;
    }
    FUZZ_CHECK(finished == announced.size());

    const QByteArray file = readAll(path);
    QStringList read;
    const ChannelTable table(file, fuzzPictures());
    for (int node = 0; node < table.size(); ++node)
        if (table.kind(node) == NodeKind::Channel)
            read << table.text(node);
    FUZZ_CHECK(read == announced);
    const QByteArray saved = savedAfterLoading(file);
    FUZZ_CHECK(savedAfterLoading(saved) == saved);
    return 0;
}
