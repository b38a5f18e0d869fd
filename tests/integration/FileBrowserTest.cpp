// The receiver's disk under its tree node, played over FTP with the real player.
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

namespace {

using DiskBrowsing = LiveWindow;

// Drags the slider's handle to the given share of its groove, as a user does.
void dragTo(QSlider* slider, double share)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    const QRect handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    const QPoint target(int(slider->width() * share), handle.center().y());
    QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(slider, target);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, target);
}

TEST_F(DiskBrowsing, ARecordingOfTheDiskPlaysAndSeeks)
{
    ASSERT_RECEIVER(startBox(loopback("DiskBrowsing.Seek")));
    open();
    auto* tree = find<QTreeView>("TreeView2");
    play(QStringLiteral("Dreambox"));
    ASSERT_TRUE(QTest::qWaitFor([tree] { return findNode(tree, QStringLiteral("hdd")).isValid(); }, 10000));
    play(QStringLiteral("hdd"));
    ASSERT_TRUE(QTest::qWaitFor([tree] { return findNode(tree, QStringLiteral("movie")).isValid(); }, 10000));
    play(QStringLiteral("movie"));
    const QString recording = QStringLiteral("05-12-17 - Demo TV 1 - Evening News.ts");
    ASSERT_TRUE(QTest::qWaitFor([&] { return findNode(tree, recording).isValid(); }, 10000));
    EXPECT_FALSE(findNode(tree, QStringLiteral("notes.txt")).isValid());
    EXPECT_TRUE(findNode(tree, QStringLiteral("05-12-19 - Demo TV 1 - Tom & Jerry.ts")).isValid());

    play(recording);
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying() && player->position() > 0.0f; }, 20000));
    auto* slider = find<QSlider>("Slider1");
    ASSERT_TRUE(slider->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([slider] { return slider->value() > 0; }, 10000)); // the progress monitor
    dragTo(slider, 0.7);
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->position() > 0.55f; }, 5000)) << player->position();
    EXPECT_LT(player->position(), 0.9f);
}

TEST_F(DiskBrowsing, ARecordingWithAnAmpersandInItsNamePlays)
{
    ASSERT_RECEIVER(startBox(loopback("DiskBrowsing.Ampersand")));
    open();
    auto* tree = find<QTreeView>("TreeView2");
    play(QStringLiteral("Dreambox"));
    for (const char* folder : {"hdd", "movie"}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return findNode(tree, QLatin1String(folder)).isValid(); }, 10000));
        play(QLatin1String(folder));
    }
    const QString name = QStringLiteral("05-12-19 - Demo TV 1 - Tom & Jerry.ts");
    ASSERT_TRUE(QTest::qWaitFor([&] { return findNode(tree, name).isValid(); }, 10000));
    play(name);
    EXPECT_TRUE(QTest::qWaitFor([this] { return player->isPlaying() && player->position() > 0.0f; }, 20000));
}

TEST_F(DiskBrowsing, AFolderWithAnAmpersandInItsNameListsItsFiles)
{
    TempHome disk;
    disk.write(QStringLiteral("Rock&Roll/song.mp3"), "ID3");
    ASSERT_RECEIVER(
        startBox(loopback("DiskBrowsing.AmpersandFolder"), {QStringLiteral("--disk"), disk.path()}));
    open();
    auto* tree = find<QTreeView>("TreeView2");
    const auto shows = [tree](const char* name) {
        return QTest::qWaitFor([&] { return findNode(tree, QLatin1String(name)).isValid(); }, 10000);
    };
    play(QStringLiteral("Dreambox"));
    ASSERT_TRUE(shows("Rock&Roll"));
    play(QStringLiteral("Rock&Roll"));
    EXPECT_TRUE(shows("song.mp3"));
}

} // namespace
