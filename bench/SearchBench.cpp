// Finding a channel by typing in a list of 20,000 channels: the time of each keystroke in the
// window's search field, from the key to the tree filtered, opened and painted (target: at most
// 30 ms), against the same keystrokes through a plain QSortFilterProxyModel over the same model
// (recursive, letter case aside) in a tree view of the same size, and against a plain linear scan
// of the names alone.
#include "BenchWindow.h"
#include "LoopbackAddresses.h"
#include "gui/channels/ChannelTreeModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr int kBouquets = 40;
constexpr int kChannels = 20000;

// A list as a receiver of a whole orbit gives it, names in several scripts, as UTF-8.
QByteArray channelList()
{
    const QStringList words = {
        QStringLiteral("Sport"),    QStringLiteral("News"),   QStringLiteral("Kino"),
        QStringLiteral("Música"),   QStringLiteral("Первый"), QStringLiteral("Канал"),
        QStringLiteral("Ελληνική"), QStringLiteral("日本"),   QStringLiteral("Deutsch"),
        QStringLiteral("Café"),     QStringLiteral("Kids"),   QStringLiteral("Doku"),
        QStringLiteral("Radio"),    QStringLiteral("Türkçe"), QStringLiteral("Polska"),
        QStringLiteral("HD"),
    };
    QString text;
    int service = 0;
    for (int bouquet = 1; bouquet <= kBouquets; ++bouquet) {
        text += QStringLiteral("%%%Bouquet %1\r\n").arg(bouquet);
        for (int i = 0; i < kChannels / kBouquets; ++i, ++service)
            text += QStringLiteral("1:0:1:%1:3e8:1:c00000:0:0:0:;%2 %3 %4;Provider;192;;;;;;\r\n")
                        .arg(service + 1, 0, 16)
                        .arg(words[service % words.size()], words[(service / 7) % words.size()])
                        .arg(service);
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

struct Times
{
    std::vector<double> ms;
    double mean() const { return std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size()); }
    double worst() const { return *std::max_element(ms.begin(), ms.end()); }
};

// What the user types: a search, wiping it, a search in another script, a single broad letter.
const QStringList kTyped = {QStringLiteral("sport 1"), QStringLiteral("\b\b\b\b\b\b\b"),
                            QStringLiteral("канал 9"), QStringLiteral("\b\b\b\b\b\b\b"), QStringLiteral("e")};

// Each keystroke until the window has handled it and painted.
template <typename Key> Times timeKeystrokes(Key key)
{
    Times times;
    for (const QString& typed : kTyped) {
        for (const QChar c : typed) {
            QElapsedTimer clock;
            clock.start();
            key(c);
            QApplication::processEvents();
            times.ms.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    return times;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    QTemporaryDir home;
    const QByteArray list = channelList();
    write(home.filePath(QStringLiteral("channels.txt")), list);
    write(home.filePath(QStringLiteral("orvane.ini")), QByteArray("[Connection]\r\ns_ip=") +
                                                           loopback("Bench.Search") +
                                                           "\r\n[General]\r\ns_startplay=0\r\n");

    BenchWindow bench(home.path());
    auto* tree = bench.window.findChild<QTreeView*>(QStringLiteral("TreeView2"));
    auto* field = bench.window.findChild<QLineEdit*>(QStringLiteral("channelSearch"));
    QTest::qWait(200);
    tree->setFocus();
    const Times orvane = timeKeystrokes([&](QChar c) {
        QWidget* target = field->isVisible() ? static_cast<QWidget*>(field) : tree;
        const bool back = c == u'\b';
        QTest::sendKeyEvent(QTest::Click, target, back ? Qt::Key_Backspace : Qt::Key_unknown,
                            back ? QString() : QString(c), Qt::NoModifier);
    });

    ChannelTable table(list, ChannelFile::Pictures(QStringLiteral("mp3;wav"), QStringLiteral("ts")));
    ChannelTreeModel model;
    model.load(table);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QTreeView plain;
    plain.setUniformRowHeights(true);
    plain.setModel(&proxy);
    plain.resize(tree->size());
    plain.show();
    QTest::qWait(200);
    QString typed;
    const Times reference = timeKeystrokes([&](QChar c) {
        if (c == u'\b')
            typed.chop(1);
        else
            typed += c;
        proxy.setFilterFixedString(typed);
        if (!typed.isEmpty())
            plain.expandAll();
    });

    QStringList names;
    for (int node = 0; node < table.size(); ++node)
        if (table.kind(node) == NodeKind::Channel)
            names << table.text(node);
    typed.clear();
    const Times scan = timeKeystrokes([&](QChar c) {
        if (c == u'\b')
            typed.chop(1);
        else
            typed += c;
        volatile qsizetype found = std::count_if(names.begin(), names.end(), [&](const QString& name) {
            return name.contains(typed, Qt::CaseInsensitive);
        });
        (void)found;
    });

    std::printf("search in %d channels, %zu keystrokes: %.1f ms each on average, %.1f ms at most "
                "(target: at most 30 ms)\n",
                int(names.size()), orvane.ms.size(), orvane.mean(), orvane.worst());
    std::printf(
        "reference, a QSortFilterProxyModel over the same model: %.1f ms on average, %.1f ms at most, "
        "ratio %.2f\n",
        reference.mean(), reference.worst(), orvane.mean() / reference.mean());
    std::printf("reference, a linear scan of the names alone: %.1f ms on average, ratio %.2f\n", scan.mean(),
                orvane.mean() / scan.mean());
    return orvane.worst() <= 30 ? 0 : 3;
}
