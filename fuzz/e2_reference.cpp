// Enigma2 service references, read and composed. The input up to its first NUL byte is a
// reference as the receiver may send it (UTF-8); when a NUL follows, the next 40 bytes are the
// type, the flags and the eight data fields of a reference to compose (little-endian), and the
// rest its path and, after a further NUL, its name.
//
// A reference that reads keeps its text byte for byte; the request that names it (zap, service
// list, guide) carries it as a query value that decodes back to its UTF-8 and holds nothing
// Twisted would split it at; the stream server gets it the same way in the address path, unless
// it has a "?" (then there is no stream), and an IPTV entry plays from its own address. Its parts,
// composed in the box's own spelling, read back as themselves, and so do composed ones.
#include "FuzzInput.h"
#include "core/enigma2/Requests.h"
#include "core/enigma2/StreamAddress.h"

#include <cctype>
#include <cstring>

using namespace Enigma2;

namespace {

struct Parts
{
    int type = 0;
    unsigned flags = 0;
    std::array<quint32, 8> data{};
    QString path;
    QString name;
};

Parts partsOf(const ServiceReference& reference)
{
    Parts parts{reference.type(), reference.flags(), {}, reference.path(), reference.name()};
    for (int i = 0; i < 8; ++i)
        parts.data[size_t(i)] = reference.data(i);
    return parts;
}

void checkComposed(const Parts& parts)
{
    const ServiceReference composed =
        ServiceReference::compose(parts.type, parts.flags, parts.data, parts.path, parts.name);
    const std::optional<ServiceReference> read = ServiceReference::parse(composed.text());
    FUZZ_CHECK(read && *read == composed);
    const Parts back = partsOf(*read);
    FUZZ_CHECK(back.type == parts.type && back.flags == parts.flags && back.data == parts.data);
    FUZZ_CHECK(back.path == parts.path && back.name == parts.name);
}

// Letters, digits and "-._~:/" stand for themselves; everything else goes as %xx.
bool isQueryValue(const QByteArray& value)
{
    for (const char c : value)
        if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("-._~:/%", c))
            return false;
    return true;
}

void checkRequests(const QString& text)
{
    for (const WebRequest& request : {Request::zap(text), Request::services(text), Request::guide(text)}) {
        FUZZ_CHECK(request.arguments.size() == 1);
        const QByteArray& value = request.arguments[0].second;
        FUZZ_CHECK(isQueryValue(value) && QByteArray::fromPercentEncoding(value) == text.toUtf8());
    }
}

void checkStream(const ServiceReference& reference)
{
    const ReceiverAddress receiver{QStringLiteral("127.0.0.9"), {}, {}, QStringLiteral("80"), {}, {}};
    const PlayerTarget target = liveStream(reference, receiver);
    if (reference.isIptv()) {
        FUZZ_CHECK(target.address.forPlayer() == reference.path() && target.options.isEmpty());
        return;
    }
    if (reference.isMarker() || reference.isDirectory() || reference.text().contains(u'?')) {
        FUZZ_CHECK(target.isEmpty());
        return;
    }
    const QString prefix = QStringLiteral("http://127.0.0.9:8001/");
    const QString address = target.address.forPlayer();
    FUZZ_CHECK(address.startsWith(prefix));
    const QByteArray path = address.mid(prefix.size()).toLatin1();
    FUZZ_CHECK(isQueryValue(path) && QByteArray::fromPercentEncoding(path) == reference.text().toUtf8());
    const QStringList program{QStringLiteral(":program=%1").arg(reference.programNumber())};
    FUZZ_CHECK(target.options == (reference.isDvbService() ? program : QStringList()));
}

std::optional<Parts> partsFromBytes(const QByteArray& bytes)
{
    constexpr qsizetype kNumbers = 10 * sizeof(quint32);
    if (bytes.size() < kNumbers)
        return std::nullopt;
    quint32 numbers[10];
    std::memcpy(numbers, bytes.constData(), sizeof(numbers));
    Parts parts{int(numbers[0]), numbers[1], {}, {}, {}};
    std::copy(numbers + 2, numbers + 10, parts.data.begin());
    const QByteArray texts = bytes.mid(kNumbers);
    const qsizetype end = texts.indexOf('\0');
    parts.path = QString::fromUtf8(texts.left(end));
    if (end >= 0)
        parts.name = QString::fromUtf8(texts.mid(end + 1));
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = inputBytes(data, size);
    const qsizetype end = input.indexOf('\0');
    const QString text = QString::fromUtf8(input.left(end));
    if (const std::optional<ServiceReference> reference = ServiceReference::parse(text)) {
        FUZZ_CHECK(reference->text() == text);
        checkRequests(text);
        checkStream(*reference);
        checkComposed(partsOf(*reference));
        if (const std::optional<int> position = reference->orbitalPosition())
            FUZZ_CHECK(*position > -1800 && *position <= 1800);
    }
    if (end >= 0)
        if (const std::optional<Parts> parts = partsFromBytes(input.mid(end + 1)))
            checkComposed(*parts);
    return 0;
}
