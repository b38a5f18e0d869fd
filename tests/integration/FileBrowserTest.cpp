// The receiver's disk under its tree node, played over FTP with the real player.
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"
#include "../support/SliderDrag.h"

#include <QtTest/QTest>

namespace {

using DiskBrowsing = LiveWindow;

// Opens the tree from the receiver's root node down through hdd and movie, plays a recording found
// there and seeks in it with the slider. The listing of the movie folder is checked on the way:
// notes.txt must be missing while the second recording must be shown.
TEST_F(DiskBrowsing, ARecordingOfTheDiskPlaysAndSeeks)
{
    ASSERT_RECEIVER(startBox(loopback("DiskBrowsing.Seek")));
    open();
    auto* tree = find<QTreeView>("TreeView2");
    play(QStringLiteral("Dreambox"));
    // A folder's children appear only after its listing comes back, so each level is waited for
    // before the next one is played.
    ASSERT_TRUE(QTest::qWaitFor([tree] { return findNode(tree, QStringLiteral("hdd")).isValid(); }, 10000));
    play(QStringLiteral("hdd"));
    ASSERT_TRUE(QTest::qWaitFor([tree] { return findNode(tree, QStringLiteral("movie")).isValid(); }, 10000));
    play(QStringLiteral("movie"));
    const QString recording = QStringLiteral("05-12-17 - Demo TV 1 - Evening News.ts");
    ASSERT_TRUE(QTest::qWaitFor([&] { return findNode(tree, recording).isValid(); }, 10000));
    // notes.txt and the second recording share the movie folder, so only the kind of file decides
    // which of them the tree shows.
    EXPECT_FALSE(findNode(tree, QStringLiteral("notes.txt")).isValid());
    EXPECT_TRUE(findNode(tree, QStringLiteral("05-12-19 - Demo TV 1 - Tom & Jerry.ts")).isValid());

    play(recording);
    // A position above zero, not just isPlaying, shows that data has actually arrived over FTP.
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying() && player->position() > 0.0f; }, 20000));
    auto* slider = find<QSlider>("Slider1");
    ASSERT_TRUE(slider->isVisible());
    // The slider is waited on until the progress monitor has moved it, so the drag below starts
    // from a slider that already follows the player.
    ASSERT_TRUE(QTest::qWaitFor([slider] { return slider->value() > 0; }, 10000)); // the progress monitor
    dragTo(slider, 0.7);
    // A drag to 0.7 of the range must land the player between 0.55 and 0.9; the margin allows for
    // where the seek actually settles.
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->position() > 0.55f; }, 5000)) << player->position();
    EXPECT_LT(player->position(), 0.9f);
}

// Plays the recording whose file name holds "&", reached through the same hdd and movie folders.
TEST_F(DiskBrowsing, ARecordingWithAnAmpersandInItsNamePlays)
{
    ASSERT_RECEIVER(startBox(loopback("DiskBrowsing.Ampersand")));
    open();
    auto* tree = find<QTreeView>("TreeView2");
    play(QStringLiteral("Dreambox"));
    // The folders are handled strictly in order, so "movie" is looked for only after "hdd" has
    // been found and opened.
    for (const char* folder : {"hdd", "movie"}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return findNode(tree, QLatin1String(folder)).isValid(); }, 10000));
        play(QLatin1String(folder));
    }
    const QString name = QStringLiteral("05-12-19 - Demo TV 1 - Tom & Jerry.ts");
    ASSERT_TRUE(QTest::qWaitFor([&] { return findNode(tree, name).isValid(); }, 10000));
    play(name);
    EXPECT_TRUE(QTest::qWaitFor([this] { return player->isPlaying() && player->position() > 0.0f; }, 20000));
}

// Builds a disk of its own with a folder named "Rock&Roll" and gives it to the simulator with
// --disk. The folder must both appear in the listing and open to show its file.
TEST_F(DiskBrowsing, AFolderWithAnAmpersandInItsNameListsItsFiles)
{
    TempHome disk;
    disk.write(QStringLiteral("Rock&Roll/song.mp3"), "ID3");
    ASSERT_RECEIVER(
        startBox(loopback("DiskBrowsing.AmpersandFolder"), {QStringLiteral("--disk"), disk.path()}));
    open();
    auto* tree = find<QTreeView>("TreeView2");
    // Waits up to ten seconds for a node with exactly this text and returns false on timeout, so
    // each caller can assert or expect on it.
    const auto shows = [tree](const char* name) {
        return QTest::qWaitFor([&] { return findNode(tree, QLatin1String(name)).isValid(); }, 10000);
    };
    play(QStringLiteral("Dreambox"));
    ASSERT_TRUE(shows("Rock&Roll"));
    play(QStringLiteral("Rock&Roll"));
    EXPECT_TRUE(shows("song.mp3"));
}

} // namespace
