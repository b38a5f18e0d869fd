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

// Starts the program on a real X display against the receiver, with these settings and channel
// list, and saves the picture of its window after six seconds (a null picture when it could not
// be taken).
QImage screenshot(const QByteArray& ini, const QByteArray& channels, const QString& vlcArguments,
                  const QString& picture)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), ini);
    home.write(QStringLiteral("channels.txt"), channels);
    QDir().mkpath(QStringLiteral(TEST_ARTIFACTS));
    QFile::remove(picture);
    ChildProcess run(QStringLiteral("xvfb-run"),
                     {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                      QStringLiteral(ORVANE_PATH), QStringLiteral("--home"), home.path(),
                      QStringLiteral("--screenshot"), picture, QStringLiteral("--after"),
                      QStringLiteral("6000")},
                     ChildProcess::Out | ChildProcess::Err,
                     {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("ORVANE_VLC_ARGS=") + vlcArguments});
    EXPECT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << (run.out() + run.err()).constData();
    return QImage(picture);
}

// The window of the program after it played the demo's last channel at its start.
QImage zappedWindow(const QString& address, const QString& vlcArguments, const QString& picture)
{
    BoxSim box(address, BoxSim::scenario("demo"),
               {QStringLiteral("--streams"), QStringLiteral(TEST_STREAMS), QStringLiteral("--ftp-port"),
                QStringLiteral("0")});
    EXPECT_TRUE(box.ready());
    QFile list(QStringLiteral(TEST_DATA "/channels/user-bouquets.txt"));
    EXPECT_TRUE(list.open(QIODevice::ReadOnly));
    return screenshot(
        box.ini() +
            "[Misc]\r\ns_cone=500\r\n[General]\r\ns_lastplayed=000002K1:0:1:83:437:1:c00000:0:0:0:\r\n",
        list.readAll(), vlcArguments, picture);
}

// The player sits right of the channel column (3525 twips = 235 pixels) under the menu bar.
QRect playerOf(const QImage& shot)
{
    return {300, 80, shot.width() - 340, shot.height() - 160};
}

TEST(Screenshot, TheZappedChannelIsInThePlayerArea)
{
    SKIP_UNLESS_EMPTY(missingProgram("xvfb-run"));
    const QString picture = QStringLiteral(TEST_ARTIFACTS "/zapped-channel.png");
    // A real X display, with the real video output.
    const QImage shot =
        zappedWindow(QLatin1String(loopback("Screenshot")), QStringLiteral("--aout=dummy"), picture);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(brightness(shot, playerOf(shot)), 60.0) << "saved as " << picture.toStdString();
    const QRect column(10, 260, 200, 100);
    EXPECT_GT(brightness(shot, column), 200.0); // the light channel column, not the picture
}

TEST(Screenshot, AnEnigma2ChannelIsInThePlayerArea)
{
    SKIP_UNLESS_EMPTY(missingProgram("xvfb-run"));
    BoxSim box(QLatin1String(loopback("Screenshot.Enigma2")), BoxSim::scenario("enigma2"),
               {QStringLiteral("--streams"), QStringLiteral(TEST_STREAMS), QStringLiteral("--ftp-port"),
                QStringLiteral("0")});
    ASSERT_RECEIVER(box.ready());
    const QString picture = QStringLiteral(TEST_ARTIFACTS "/enigma2-channel.png");
    const QImage shot = screenshot(
        box.ini("dreambox", "auto") +
            "[Misc]\r\ns_cone=500\r\n[General]\r\ns_lastplayed=000001K1:0:19:283D:3FB:1:C00000:0:0:0:\r\n",
        "%%%Favourites (TV)\r\n1:0:19:283D:3FB:1:C00000:0:0:0:;Das Erste HD;unknown;192;;;;;;\r\n",
        QStringLiteral("--aout=dummy"), picture);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(brightness(shot, playerOf(shot)), 60.0) << "saved as " << picture.toStdString();
}

TEST(Screenshot, AVideoOutputOfTheUsersIsUsedInsteadOfTheWindow)
{
    SKIP_UNLESS_EMPTY(missingProgram("xvfb-run"));
    const QString picture = QStringLiteral(TEST_ARTIFACTS "/zapped-channel-dummy-output.png");
    const QImage shot = zappedWindow(QLatin1String(loopback("Screenshot.UsersVideoOutput")),
                                     QStringLiteral("--vout=dummy --aout=dummy"), picture);
    ASSERT_FALSE(shot.isNull());
    EXPECT_LT(brightness(shot, playerOf(shot)), 20.0) << "saved as " << picture.toStdString();
}

} // namespace
