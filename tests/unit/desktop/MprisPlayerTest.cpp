/*
 * Tests that MprisPlayer turns NowPlaying snapshots into the properties and commands of a
 * media-player bus interface, and that ScreenSaverGuard asks to inhibit the screen saver only
 * while a picture plays. Each test builds a fresh object, feeds it NowPlaying values through
 * update(), then reads properties back or counts the signals it emitted. The two helpers make the
 * two kinds of item the tests need: a live channel with no length and a file with a length and
 * position in microseconds. Command methods are checked to emit their request signals only when
 * the current state gives them a meaning.
 */
#include "core/desktop/MprisPlayer.h"
#include "core/desktop/ScreenSaverGuard.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Status = NowPlaying::Status;

// A live channel: length and position are zero, which is what keeps mpris:length out of the
// metadata and canSeek false in the tests below; the field order is that of NowPlaying's aggregate
// initialisation.
NowPlaying channel(int item, Status status = Status::Playing)
{
    return {item, status, QStringLiteral("Demo TV 1"), {}, false, true, 0, 0};
}

// Item 3 with a length, so its track id differs from channel 2's and seeking is allowed; both
// times are in microseconds, so 60000000 is 60 s.
NowPlaying file(qint64 lengthUs, qint64 positionUs)
{
    return {3, Status::Playing, QStringLiteral("News"), {}, true, true, lengthUs, positionUs};
}

// The first update names every property, because each one differs from the initial stopped state;
// later updates name only the properties whose value changed.
TEST(MprisPlayer, NamesThePropertiesThatChangedAndNoneForAMovingPosition)
{
    MprisPlayer player;
    QStringList changed;
    QObject::connect(&player, &MprisPlayer::propertiesChanged,
                     [&](const QStringList& names) { changed = names; });

    player.update(channel(1));
    // Seven names in a fixed order, so the joined string pins down both the set and the order.
    EXPECT_EQ(changed.join(u' '),
              QStringLiteral("PlaybackStatus Metadata CanPlay CanPause CanGoNext CanGoPrevious CanSeek"));
    NowPlaying now = channel(1);
    now.event = QStringLiteral("Evening News");
    player.update(now);
    EXPECT_EQ(changed, QStringList{QStringLiteral("Metadata")});
    now.status = Status::Paused;
    player.update(now);
    EXPECT_EQ(changed, QStringList{QStringLiteral("PlaybackStatus")});
    // Cleared so the check below passes only if no signal, or one with an empty list, follows; the
    // old "PlaybackStatus" would otherwise linger.
    changed.clear();
    now.positionUs = 5000000;
    player.update(now);
    EXPECT_TRUE(changed.isEmpty()); // clients read the position when they need it
    // The file has a length where the channel had none, so CanSeek flips to true and must be
    // named.
    player.update(file(60000000, 0));
    EXPECT_TRUE(changed.contains(QStringLiteral("CanSeek")));
}

// Before any update the player reports Stopped, empty metadata and the NoTrack object path.
TEST(MprisPlayer, MetadataAndStatusOfAChannelAndOfAFile)
{
    MprisPlayer player;
    EXPECT_EQ(player.playbackStatus(), QStringLiteral("Stopped"));
    EXPECT_TRUE(player.metadata().isEmpty());
    EXPECT_EQ(player.trackId(), QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));

    NowPlaying now = channel(2);
    now.event = QStringLiteral("Evening News");
    player.update(now);
    EXPECT_EQ(player.playbackStatus(), QStringLiteral("Playing"));
    // The channel name goes into xesam:artist as a one-item list, the event into xesam:title.
    EXPECT_EQ(player.metadata().value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Demo TV 1")});
    EXPECT_EQ(player.metadata().value(QStringLiteral("xesam:title")).toString(),
              QStringLiteral("Evening News"));
    EXPECT_FALSE(player.metadata().contains(QStringLiteral("mpris:length"))); // live TV has no length
    EXPECT_FALSE(player.canSeek());
    // The track id ends in the item number, 2 here.
    EXPECT_EQ(player.trackId(), QStringLiteral("/org/orvane/track/2"));

    // 60 s long, played up to 15 s.
    player.update(file(60000000, 15000000));
    EXPECT_EQ(player.metadata().value(QStringLiteral("mpris:length")).toLongLong(), 60000000);
    EXPECT_EQ(player.position(), 15000000);
    EXPECT_TRUE(player.canSeek());
}

// Each command emits its request only when the state gives it a meaning; pause and play both go
// through playPauseRequested.
TEST(MprisPlayer, CommandsAreRequestedOnlyWhereTheyMeanSomething)
{
    MprisPlayer player;
    QSignalSpy playPause(&player, &MprisPlayer::playPauseRequested);
    QSignalSpy stop(&player, &MprisPlayer::stopRequested);
    QSignalSpy next(&player, &MprisPlayer::nextRequested);
    QSignalSpy seek(&player, &MprisPlayer::seekRequested);
    QSignalSpy seeked(&player, &MprisPlayer::seeked);

    // Status is still Stopped, so neither a toggle nor a stop is asked for.
    player.playPause(); // nothing to play yet
    player.stop();
    EXPECT_EQ(playPause.size() + stop.size(), 0);

    player.update(channel(1));
    player.play();         // plays already
    player.seek(10000000); // live TV cannot be sought
    EXPECT_EQ(playPause.size() + seek.size(), 0);
    // Pausing a playing channel toggles once, and stop is accepted because something plays.
    player.pause();
    player.stop();
    EXPECT_EQ(playPause.size(), 1);
    EXPECT_EQ(stop.size(), 1);
    // Paused now, so play does toggle: the second request.
    player.update(channel(1, Status::Paused));
    player.play();
    EXPECT_EQ(playPause.size(), 2);

    player.update(file(60000000, 15000000));
    // seek takes an offset: 15 s minus 20 s is -5 s, clamped to 0, and seekRequested carries that
    // absolute position.
    player.seek(-20000000); // not before the start
    EXPECT_EQ(seek.takeFirst().at(0).toLongLong(), 0);
    // Item 2's track id while item 3 is current.
    player.setPosition(QStringLiteral("/org/orvane/track/2"), 30000000); // another track: ignored
    // 90 s lies beyond the 60 s length.
    player.setPosition(player.trackId(), 90000000);                      // past the end: ignored
    EXPECT_TRUE(seek.isEmpty());
    player.setPosition(player.trackId(), 30000000);
    EXPECT_EQ(seek.takeFirst().at(0).toLongLong(), 30000000);
    // seeked went out once for each accepted seek: the clamped one and the setPosition to 30 s.
    EXPECT_EQ(seeked.size(), 2);
    // Counted from the 30 s set just before, 40 s more gives 70 s, beyond the 60 s end, so the
    // player asks for the next item instead of a seek.
    player.seek(40000000); // past the end: the next item
    EXPECT_TRUE(seek.isEmpty());
    EXPECT_EQ(next.size(), 1);
}

// inhibitsChanged carries on or off and a reason built from the channel name.
TEST(ScreenSaverGuard, InhibitsWhileAPicturePlaysOnly)
{
    ScreenSaverGuard guard;
    QList<bool> changes;
    QString reason;
    QObject::connect(&guard, &ScreenSaverGuard::inhibitsChanged, [&](bool on, const QString& why) {
        changes << on;
        reason = why;
    });
    NowPlaying radio = channel(1);
    radio.picture = false;
    // No picture, so nothing is inhibited and no signal goes out.
    guard.update(radio);
    EXPECT_TRUE(changes.isEmpty());
    guard.update(channel(2));
    EXPECT_EQ(reason, QStringLiteral("Watching Demo TV 1"));
    guard.update(channel(3)); // the next channel: still held, asked once
    guard.update(channel(3, Status::Paused));
    guard.update(channel(3));
    guard.update(channel(3, Status::Stopped));
    // Channel 2 takes the hold, channel 3 keeps it without a new signal, pausing releases it,
    // playing takes it again and stopping releases it: four changes in all.
    EXPECT_EQ(changes, QList<bool>({true, false, true, false}));
}

} // namespace
