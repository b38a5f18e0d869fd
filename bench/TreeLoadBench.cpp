// How fast and how small the main window holds a long channel list, for each channels.txt given
// (bench/run downloads lists of 20,000 and 100,000 services), each beside its reference measured
// in the same run on the same file:
//   the time from making the main window to the tree painted with the list, against the same
//   window over no list (target: the list adds at most 250 ms);
//   the channel table read from the file's bytes, against only splitting them into lines (the
//   floor; target: at most 4 times that);
//   the heap the list takes per node, file included (target: at most 300 bytes);
//   the table read and shown in the tree, against the same nodes put into a tree widget one item
//   at a time, with the shared pictures and colours (the obvious way).
#include "BenchWindow.h"
#include "LoopbackAddresses.h"
#include "gui/channels/ChannelTree.h"
#include "gui/common/Panels.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

const ChannelFile::Pictures kPictures(QStringLiteral("mp3;wav"), QStringLiteral("ts"));

double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, clock.nsecsElapsed() / 1e6);
    }
    return best;
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks and the mapped large ones
}

// Notes the first paint of a widget.
class PaintProbe : public QObject
{
public:
    explicit PaintProbe(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// The platform's objects, made before the clock starts: they do not depend on the list.
struct Services
{
    BoxWorker transport;
    VlcPlayer player;
    SystemClock clock;
    SilentDialogs dialogs;
    DetachedProcess launcher;
};

// From making the main window on a settings folder to its tree painted.
double windowShownMs(const QString& home)
{
    Services services;
    QElapsedTimer elapsed;
    elapsed.start();
    MainWindow window({services.transport,
                       services.transport,
                       services.player,
                       services.clock,
                       services.dialogs,
                       services.launcher,
                       {home, home, {}}});
    PaintProbe probe(window.findChild<QTreeView*>(QStringLiteral("TreeView2"))->viewport());
    window.load();
    window.show();
    if (!QTest::qWaitFor([&] { return probe.painted; }, 60000))
        return -1;
    return elapsed.nsecsElapsed() / 1e6;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The main window with and without the list, each the best of three.
bool benchWindow(const QByteArray& list)
{
    QTemporaryDir home;
    write(home.filePath(QStringLiteral("orvane.ini")), QByteArray("[Connection]\r\ns_ip=") +
                                                           loopback("Bench.TreeLoad") +
                                                           "\r\n[General]\r\ns_startplay=0\r\n");
    double empty = 1e300;
    double full = 1e300;
    for (int run = 0; run < 3; ++run) {
        QFile::remove(home.filePath(QStringLiteral("channels.txt")));
        empty = std::min(empty, windowShownMs(home.path()));
        write(home.filePath(QStringLiteral("channels.txt")), list);
        full = std::min(full, windowShownMs(home.path()));
    }
    std::printf("  window shown with the list: %.0f ms; reference, the window without a list: %.0f ms; "
                "the list adds %.0f ms (target: at most 250 ms)\n",
                full, empty, full - empty);
    return full - empty <= 250;
}

// The same nodes in a tree widget, each item made and attached to its parent in turn.
void fillOneByOne(QTreeWidget& tree, const ChannelTable& table)
{
    const QBrush channelBack(Colours::ChannelBack);
    const QBrush groupBack(Colours::Panel);
    const QBrush text(Colours::Text);
    std::vector<QTreeWidgetItem*> items;
    items.reserve(size_t(table.size()));
    for (int node = 0; node < table.size(); ++node) {
        const int parent = table.parent(node);
        auto* item = parent < 0 ? new QTreeWidgetItem(&tree) : new QTreeWidgetItem(items[size_t(parent)]);
        item->setText(0, table.text(node));
        item->setData(0, Qt::UserRole, table.key(node).toString());
        item->setIcon(0, treeIcon(table.image(node)));
        item->setBackground(0, table.kind(node) == NodeKind::Channel ? channelBack : groupBack);
        item->setForeground(0, text);
        items.push_back(item);
    }
}

bool benchList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const size_t before = heapInUse();
    int nodes = 0;
    size_t heap = 0;
    {
        QByteArray copy(bytes.constData(), bytes.size()); // the table's own bytes, counted
        ChannelTable table(std::move(copy), kPictures);
        ChannelTree tree(nullptr);
        tree.load(table);
        nodes = table.size() + 1;
        heap = heapInUse() - before;
    }
    std::printf("%s: %d nodes, %lld bytes\n", qPrintable(path), nodes, static_cast<long long>(bytes.size()));

    const double parse = bestOf(5, [&] { const ChannelTable table(bytes, kPictures); });
    const double lines = bestOf(5, [&] {
        volatile qsizetype count = bytes.split('\n').size();
        (void)count;
    });
    std::printf("  channel table read: %.1f ms; reference, splitting the file into lines: %.1f ms, "
                "ratio %.2f (target: at most 4)\n",
                parse, lines, parse / lines);
    std::printf("  heap per node: %.0f bytes (target: at most 300)\n", double(heap) / nodes);

    ChannelTree tree(nullptr);
    ChannelTable table;
    const double shown = bestOf(5, [&] {
        tree.clearNodes();
        table = ChannelTable(bytes, kPictures);
        tree.load(table);
    });
    QTreeWidget naive;
    const double oneByOne = bestOf(1, [&] {
        const ChannelTable read(bytes, kPictures);
        fillOneByOne(naive, read);
    });
    std::printf("  read and put in the tree: %.1f ms; reference, a tree widget filled one item at a time: "
                "%.1f ms, ratio %.3f\n",
                shown, oneByOne, shown / oneByOne);
    const bool fine = benchWindow(bytes) && parse <= 4 * lines && double(heap) / nodes <= 300;
    std::fflush(stdout);
    return fine;
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tree_load_bench channels.txt...\n");
        return 2;
    }
    bool fine = true;
    for (int i = 1; i < argc; ++i)
        fine = benchList(QString::fromLocal8Bit(argv[i])) && fine;
    return fine ? 0 : 3;
}
