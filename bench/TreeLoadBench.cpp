// How long the main window takes to show a long channel list, against two references measured
// in the same run on the same file:
//   "lines": only reading the file and splitting it into lines (the floor);
//   "one-by-one": the same nodes, pictures and colours put into a tree widget item by item, each
//   attached to the tree as it is made (the obvious way).
#include "core/channels/ChannelFile.h"
#include "gui/channels/ChannelTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tree_load_bench channels.txt\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.readAll();
    const QString audio = QStringLiteral("mp3;wav");
    const QString video = QStringLiteral("ts");

    ChannelTree tree(nullptr);
    int nodes = 0;
    const double orvane = bestOf(5, [&] {
        tree.clearNodes();
        const ChannelList list = readChannelFile(bytes, audio, video);
        tree.load(list);
        nodes = tree.nodesFromFile() + 1;
    });
    const double lines = bestOf(5, [&] {
        volatile qsizetype count = bytes.split('\n').size();
        (void)count;
    });
    const double parse = bestOf(5, [&] { readChannelFile(bytes, audio, video); });
    QTreeWidget naive;
    const double oneByOne = bestOf(1, [&] {
        naive.clear();
        const ChannelList list = readChannelFile(bytes, audio, video);
        std::vector<QTreeWidgetItem*> items;
        for (const ChannelNode& node : list.nodes) {
            auto* item = node.parent < 0 ? new QTreeWidgetItem(&naive)
                                         : new QTreeWidgetItem(items[size_t(node.parent)]);
            item->setText(0, node.text);
            item->setData(0, Qt::UserRole, node.key.toString());
            item->setIcon(0, naive.style()->standardIcon(QStyle::SP_DirIcon));
            item->setBackground(0, QColor(237, 242, 249));
            item->setForeground(0, QColor(14, 66, 121));
            items.push_back(item);
        }
    });

    std::printf("tree load of %d nodes: %.1f ms (reading the file: %.1f ms)\n", nodes, orvane, parse);
    std::printf("reference lines: %.1f ms, ratio %.2f\n", lines, orvane / lines);
    std::printf("reference one-by-one: %.1f ms, ratio %.4f\n", oneByOne, orvane / oneByOne);
    return 0;
}
