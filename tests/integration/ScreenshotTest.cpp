// The demo's picture on a real X display: after the zap the player area shows the programme.
#include "../support/BoxSim.h"
#include "../support/LoopbackAddresses.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Mean brightness (0..255) of a rectangle of the picture.
double brightness(const QImage& picture, const QRect& area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(picture.pixel(x, y));
    return sum / (area.width() * area.height());
}

TEST(Screenshot, TheZappedChannelIsInThePlayerArea)
{
    SKIP_UNLESS_EMPTY(missingProgram("xvfb-run"));
    BoxSim box(QLatin1String(loopback("Screenshot")), BoxSim::scenario("demo"),
               {QStringLiteral("--streams"), QStringLiteral(TEST_STREAMS), QStringLiteral("--ftp-port"),
                QStringLiteral("0")});
    ASSERT_RECEIVER(box.ready());
    TempHome home;
    home.write(
        QStringLiteral("orvane.ini"),
        box.ini() +
            "[Misc]\r\ns_cone=500\r\n[General]\r\ns_lastplayed=000002K1:0:1:83:437:1:c00000:0:0:0:\r\n");
    QFile list(QStringLiteral(TEST_DATA "/channels/user-bouquets.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    home.write(QStringLiteral("channels.txt"), list.readAll());

    QDir().mkpath(QStringLiteral(TEST_ARTIFACTS));
    const QString picture = QStringLiteral(TEST_ARTIFACTS "/zapped-channel.png");
    QFile::remove(picture);
    // A real X display, with the real video output.
    ChildProcess run(QStringLiteral("xvfb-run"),
                     {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                      QStringLiteral(ORVANE_PATH), QStringLiteral("--home"), home.path(),
                      QStringLiteral("--screenshot"), picture, QStringLiteral("--after"),
                      QStringLiteral("6000")},
                     ChildProcess::Out | ChildProcess::Err,
                     {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("ORVANE_VLC_ARGS=--aout=dummy")});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << (run.out() + run.err()).constData();

    const QImage shot(picture);
    ASSERT_FALSE(shot.isNull());
    // The player sits right of the channel column (3525 twips = 235 pixels) under the menu bar.
    const QRect player(300, 80, shot.width() - 340, shot.height() - 160);
    EXPECT_GT(brightness(shot, player), 60.0) << "saved as " << picture.toStdString();
    const QRect column(10, 260, 200, 100);
    EXPECT_GT(brightness(shot, column), 200.0); // the light channel column, not the picture
}

} // namespace
