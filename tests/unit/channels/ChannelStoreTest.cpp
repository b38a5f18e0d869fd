/*
 * Checks ChannelStore, which reads the channel list and at save writes it back only when the file
 * on disk is still the one it read. Read reports Read, Missing or Unreadable, and save reports
 * Written, Skipped or Failed. Every case calls read before save, because save decides by what read
 * found.
 */
#include "core/channels/ChannelStore.h"

#include "../../support/FullDisk.h"
#include "../../support/TempHome.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// kList has empty PID cells; kPlayed is the same line with the four PID cells filled, as after
// playing the channel.
const QByteArray kList = "%%%B\r\n1:0:1:1:1:1:1:0:0:0:;One;p;1;;;;;;\r\n";
const QByteArray kPlayed = "%%%B\r\n1:0:1:1:1:1:1:0:0:0:;One;p;1;0064;00a1;0066;00a1;;\r\n";

TEST(ChannelStore, WritesBackWhatItRead)
{
    TempHome home;
    home.write(QStringLiteral("channels.txt"), kList);
    ChannelStore store(home.file(QStringLiteral("channels.txt")));
    QByteArray bytes;
    ASSERT_EQ(store.read(&bytes), ChannelStore::Read::Read);
    EXPECT_EQ(bytes, kList);
    EXPECT_EQ(store.save(kPlayed), ChannelStore::Save::Written);
    // The file on disk now holds exactly the saved bytes.
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), kPlayed);
    EXPECT_EQ(store.save(kPlayed + "%%%Again\r\n"),
              ChannelStore::Save::Written); // its own write is no stranger
}

TEST(ChannelStore, NeverWritesOverAListItDidNotRead)
{
    TempHome home;
    ChannelStore missing(home.file(QStringLiteral("channels.txt")));
    QByteArray bytes;
    ASSERT_EQ(missing.read(&bytes), ChannelStore::Read::Missing);
    // Nothing was read, so save creates no file.
    EXPECT_EQ(missing.save(kPlayed), ChannelStore::Save::Skipped);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("channels.txt"))));

    // Deleted while the window is open: not written back.
    home.write(QStringLiteral("channels.txt"), kList);
    ChannelStore deleted(home.file(QStringLiteral("channels.txt")));
    ASSERT_EQ(deleted.read(&bytes), ChannelStore::Read::Read);
    // The file is removed between read and save, so save must skip rather than recreate it.
    QFile::remove(home.file(QStringLiteral("channels.txt")));
    EXPECT_EQ(deleted.save(kPlayed), ChannelStore::Save::Skipped);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("channels.txt"))));

    // Replaced by a newer list (a scheduled download) since it was read: the newer one stays.
    home.write(QStringLiteral("channels.txt"), kList);
    ChannelStore replaced(home.file(QStringLiteral("channels.txt")));
    ASSERT_EQ(replaced.read(&bytes), ChannelStore::Read::Read);
    // Another writer replaces the content after read; save must detect the change and leave the
    // newer bytes in place.
    home.write(QStringLiteral("channels.txt"), "%%%Newer\r\n");
    EXPECT_EQ(replaced.save(kPlayed), ChannelStore::Save::Skipped);
    EXPECT_EQ(home.read(QStringLiteral("channels.txt")), QByteArray("%%%Newer\r\n"));

    // Unreadable: the tree is not the file.
    QDir(home.path()).mkdir(QStringLiteral("folder.txt"));
    // A directory stands at the path. Read fails with a non-empty error text, and save then skips.
    ChannelStore unreadable(home.file(QStringLiteral("folder.txt")));
    QString error;
    EXPECT_EQ(unreadable.read(&bytes, &error), ChannelStore::Read::Unreadable);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(unreadable.save(kPlayed), ChannelStore::Save::Skipped);

    // Too large to be a channel list (a sparse file: nothing is written to the disk).
    QFile huge(home.file(QStringLiteral("huge.txt")));
    // The file is resized to one byte over MaxBytes, so read must refuse by size before reading
    // anything. It then leaves bytes empty and gives the exact error text.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(ChannelStore::MaxBytes + 1));
    huge.close();
    ChannelStore tooLarge(huge.fileName());
    EXPECT_EQ(tooLarge.read(&bytes, &error), ChannelStore::Read::Unreadable);
    EXPECT_EQ(error, QStringLiteral("it is larger than 1 GB"));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(ChannelStore, AFullDiskKeepsTheListWhole)
{
    FullDisk disk;
    QFile file(disk.file(QStringLiteral("channels.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kList) == kList.size());
    file.close();
    ChannelStore store(disk.file(QStringLiteral("channels.txt")));
    QByteArray bytes;
    ASSERT_EQ(store.read(&bytes), ChannelStore::Read::Read);
    disk.fill();
    // The list is written before the disk is filled. The 100000 extra bytes cannot fit, so save
    // fails. The old file must remain whole, never truncated or half written.
    EXPECT_EQ(store.save(kPlayed + QByteArray(100000, ';')), ChannelStore::Save::Failed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kList);
}

} // namespace
