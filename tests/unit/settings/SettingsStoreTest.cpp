/*
 * Tests SettingsStore, which loads an orvane.ini file into Settings and saves them back, using
 * IniFile underneath. Each test builds a store on a temporary folder, writes or reads the file
 * directly, and checks single keys through the iniValue helper. The tests cover the defaults,
 * lenient parsing of flags and numbers, and which keys a save writes depending on saveOnExit. They
 * also cover keys a save never writes, quoted values, byte order marks, owner-only permissions,
 * and failures on an unreadable path or a full disk. The leadingNumber helpers behind the number
 * parsing are tested last.
 */
#include "core/settings/SettingsStore.h"
#include "core/common/LeadingNumber.h"

#include "../../support/FullDisk.h"
#include "../../support/IniValue.h"
#include "../../support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Screen sizes are in twips, 15 per pixel here. The default window is centred on this size.
const QSizeF kScreen(19200, 12000); // 1280 x 800 pixels

// Reads one value straight from the file. Absent keys come back as "<missing>", which the save
// tests compare against.
QString stored(const TempHome& home, const char* section, const char* key)
{
    return iniValue(home.file(QStringLiteral("orvane.ini")), section, key);
}

// The store gets a folder and a video folder below it plus the screen size. These become the
// switchFolder and outputFolder defaults checked below.
SettingsStore storeIn(const QString& folder)
{
    return SettingsStore(folder + QStringLiteral("/orvane.ini"),
                         {folder, folder + QStringLiteral("/videos"), kScreen});
}

// Each call builds a fresh store, so nothing loaded earlier carries over into a later load.
Settings loadFrom(const TempHome& home)
{
    return storeIn(home.path()).load().settings;
}

TEST(SettingsStore, NoFileGivesTheDefaults)
{
    TempHome home;
    const Settings s = loadFrom(home);
    EXPECT_EQ(s.userLabels, (Settings::Five{QStringLiteral("Shutdown Box"), QStringLiteral("Reset Box"),
                                            QStringLiteral("Reset Cam (Gemini)"), QStringLiteral("-"),
                                            QStringLiteral("-")}));
    EXPECT_EQ(s.userCommands[0], QStringLiteral("cgi-bin/admin?command=shutdown"));
    EXPECT_EQ(s.userCommands[2], QStringLiteral("cgi-bin/ResetCam"));
    EXPECT_EQ(s.userCommands[4], QString());
    EXPECT_EQ(s.ip, QStringLiteral("192.168.0.20"));
    EXPECT_EQ(s.tvPort, QStringLiteral("31339"));
    EXPECT_EQ(s.radioPort, QStringLiteral("31343"));
    EXPECT_EQ(s.webPort, QStringLiteral("80"));
    EXPECT_EQ(s.user, QStringLiteral("root"));
    EXPECT_EQ(s.password, QStringLiteral("tarnwick"));
    EXPECT_EQ(s.preferredLanguages(),
              (QStringList{QStringLiteral("eng"), QStringLiteral("dos"), QStringLiteral("qaa")}));
    EXPECT_EQ(s.switchFolder, home.path());
    EXPECT_EQ(s.outputFolder, home.path() + QStringLiteral("/videos"));
    EXPECT_EQ(s.presetLabels[4], QStringLiteral("Dump Stream"));
    EXPECT_EQ(s.presetStrings[4], QStringLiteral(":demux=dump"));
    EXPECT_EQ(s.outputString, s.presetStrings[0]);
    EXPECT_EQ(s.boxRoot, QStringLiteral("/"));
    EXPECT_EQ(s.coneMilliseconds(), 3000);
    EXPECT_TRUE(s.playsLastChannelAtStart());
    EXPECT_EQ(s.lastPlayed, QString());
    EXPECT_EQ(s.audioExtensions, QStringLiteral("mp3;wav"));
    EXPECT_EQ(s.videoExtensions, QStringLiteral("ts"));
    EXPECT_FALSE(s.fetchesRecordings());
    EXPECT_TRUE(s.mediaOnly && s.showOutputMenu);
    EXPECT_TRUE(s.autoSoundtrack && s.showChannelList && s.showStatusBar && s.showMediaControl);
    EXPECT_FALSE(s.saveOnExit || s.showGuide || s.showMiniControl || s.alwaysOnTop);
    // The window is centred on the screen: top = 6000 - 3480 = 2520 and left = 9600 - 5737.5 =
    // 3862.5. The half twip is kept because left is compared as a floating-point value.
    EXPECT_EQ(s.window.width, 11475);
    EXPECT_EQ(s.window.height, 6960);
    EXPECT_EQ(s.window.top, 12000 / 2 - 6960 / 2);
    EXPECT_EQ(s.window.left, 19200 / 2 - 11475 / 2.0);
}

TEST(SettingsStore, TheOutputStringAlwaysStartsAsPresetZero)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"),
               "[Output]\r\ns_vshow=:sout=#edited\r\ns_pstring(0)=:demux=dump\r\n");
    EXPECT_EQ(loadFrom(home).outputString, QStringLiteral(":demux=dump"));
}

TEST(SettingsStore, ReadsOnOffAndNumbersLeniently)
{
    TempHome home;
    // Truth words match regardless of case ("fALSE"), any nonzero number counts as true ("2"), and
    // other text keeps the default. Numbers take their leading part: "9000.5 twips" gives 9000.5,
    // and "tall" gives 0.
    home.write(QStringLiteral("orvane.ini"),
               "[General]\r\ns_viewchans=fALSE\r\ns_viewepgover=2\r\n"
               "s_viewstatbar=0\r\ns_viewonatop=maybe\r\n"
               "[Screen]\r\ns_screenwidth=9000.5 twips\r\ns_screenheight=tall\r\n"
               "s_screenleft=" +
                   QByteArray(400, '9') +
                   "\r\n[Misc]\r\ns_cone=2500.5\r\n"
                   "[Media]\r\ns_mediaignore=0\r\n[AutoSoundtrack]\r\ns_lang2=\r\n");
    const Settings s = loadFrom(home);
    EXPECT_FALSE(s.showChannelList);
    EXPECT_TRUE(s.showGuide);
    EXPECT_FALSE(s.showStatusBar);
    EXPECT_FALSE(s.alwaysOnTop); // neither a truth word nor a number: the default
    EXPECT_EQ(s.window.width, 9000.5);
    EXPECT_EQ(s.window.height, 0);
    // 12000 / 2 - 0 / 2 = 6000.
    EXPECT_EQ(s.window.top, 6000); // centred on the height just read
    EXPECT_EQ(s.window.left, 1e7); // clamped, no window is that far
    // s_cone is stored as text, and "2500.5" becomes 2500 whole milliseconds.
    EXPECT_EQ(s.coneMilliseconds(), 2500);
    // mediaOnly is stored inverted under s_mediaignore, so 0 here turns it off and a default save
    // writes 1.
    EXPECT_FALSE(s.mediaOnly);
    EXPECT_EQ(s.preferredLanguages(),
              QStringList{QStringLiteral("eng")}); // an empty preference matches nothing
}

// With saveOnExit off, the view flags and window geometry are not written. The file keeps "False"
// and "5000", an absent s_screentop stays absent, and s_enabled is not written either. All other
// settings are saved.
TEST(SettingsStore, SaveWithoutSaveOnExitKeepsGeometryAndViewKeys)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), "[General]\r\ns_viewchans=False\r\ns_saveonexit=True\r\n"
                                             "[Screen]\r\ns_screenwidth=5000\r\n");
    Settings s = loadFrom(home);
    s.saveOnExit = false;
    s.showChannelList = true;
    s.ip = QStringLiteral("127.0.0.9");
    s.password = QStringLiteral("secret");
    s.window = {11475, 6960, 100, 200};
    ASSERT_TRUE(storeIn(home.path()).save(s));

    // saveOnExit itself is always saved, here as "False".
    EXPECT_EQ(stored(home, "General", "s_saveonexit"), QStringLiteral("False"));
    EXPECT_EQ(stored(home, "Connection", "s_ip"), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(stored(home, "Connection", "s_pass"), QStringLiteral("secret"));
    EXPECT_EQ(stored(home, "User", "s_ulab(3)"), QStringLiteral("-"));
    EXPECT_EQ(stored(home, "Output", "s_pstring(1)"), s.presetStrings[1]);
    EXPECT_EQ(stored(home, "Media", "s_mediaignore"), QStringLiteral("1"));
    // An empty lastPlayed is written as an empty value rather than left out.
    EXPECT_EQ(stored(home, "General", "s_lastplayed"), QString());
    EXPECT_EQ(stored(home, "General", "s_viewchans"), QStringLiteral("False"));
    EXPECT_EQ(stored(home, "Screen", "s_screenwidth"), QStringLiteral("5000"));
    EXPECT_EQ(stored(home, "Screen", "s_screentop"), QStringLiteral("<missing>"));
    EXPECT_EQ(stored(home, "AutoSoundtrack", "s_enabled"), QStringLiteral("<missing>"));
}

// With saveOnExit on, the flags and geometry are written. Because the file is new, its sections
// appear in the order a save writes them.
TEST(SettingsStore, SaveWithSaveOnExitWritesGeometryAndViewKeysInTheirOrder)
{
    TempHome home;
    Settings s = loadFrom(home);
    s.saveOnExit = true;
    s.showGuide = true;
    s.alwaysOnTop = true;
    s.window = {9000, 6000, 150, 300};
    ASSERT_TRUE(storeIn(home.path()).save(s));

    EXPECT_EQ(stored(home, "General", "s_viewminicontrol"), QStringLiteral("False"));
    EXPECT_EQ(stored(home, "AutoSoundtrack", "s_enabled"), QStringLiteral("True"));
    EXPECT_EQ(stored(home, "Screen", "s_screentop"), QStringLiteral("150"));
    const Settings again = loadFrom(home);
    EXPECT_TRUE(again.showGuide && again.alwaysOnTop && again.saveOnExit);
    EXPECT_EQ(again.window.left, 300);
    // A new file is laid out section by section, in the order of a save.
    const QByteArray file = home.read(QStringLiteral("orvane.ini"));
    QList<QByteArray> sections;
    // Splitting on LF and trimming removes the CR of each CRLF line.
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith('['))
            sections << line.trimmed();
    EXPECT_EQ(sections, (QList<QByteArray>{"[User]", "[Connection]", "[AutoSoundtrack]", "[Output]", "[Misc]",
                                           "[General]", "[Media]", "[Screen]"}));
}

TEST(SettingsStore, ASaveKeepsWhatItLoaded)
{
    // Blanks and quotes that only quotes keep: written bare they would read differently.
    TempHome home;
    home.write(QStringLiteral("orvane.ini"),
               "[Connection]\r\ns_pass=\"  secret \"\r\n[User]\r\ns_ulab(0)=\"'Off'\"\r\n");
    // One store both loads and saves, so the round trip goes through the same file.
    const SettingsStore store = storeIn(home.path());
    const Settings loaded = store.load().settings;
    EXPECT_EQ(loaded.password, QStringLiteral("  secret "));
    EXPECT_EQ(loaded.userLabels[0], QStringLiteral("'Off'"));
    ASSERT_TRUE(store.save(loaded));
    const Settings again = store.load().settings;
    EXPECT_EQ(again.password, loaded.password);
    EXPECT_EQ(again.userLabels[0], loaded.userLabels[0]);
    const QByteArray saved = home.read(QStringLiteral("orvane.ini"));
    // The quoted forms must survive byte for byte, because written bare their leading blanks or
    // inner quotes would be lost on the next read.
    EXPECT_TRUE(saved.contains("\r\ns_pass=\"  secret \"\r\n") &&
                saved.contains("\r\ns_ulab(0)=\"'Off'\"\r\n"))
        << saved.toStdString();
}

TEST(SettingsStore, NeverWritesTheReadOnlyKeys)
{
    TempHome home;
    Settings s = loadFrom(home);
    s.saveOnExit = true;
    ASSERT_TRUE(storeIn(home.path()).save(s));
    // These keys are only read. Even a full save with saveOnExit on a new file must not create
    // them.
    for (const auto& [section, key] :
         {std::pair{"Misc", "s_mpcpath"}, std::pair{"Output", "s_switchpath"},
          std::pair{"Output", "s_showopt"}, std::pair{"Media", "s_showrecordings"}})
        EXPECT_EQ(stored(home, section, key), QStringLiteral("<missing>")) << key;
}

TEST(SettingsStore, TheFileIsTheOwnersAloneAfterEverySave)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), "[Connection]\r\ns_pass=x\r\n");
    const QString path = home.file(QStringLiteral("orvane.ini"));
    // The file starts readable by group and others, and a save must narrow it to 0600.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    ASSERT_TRUE(storeIn(home.path()).save(loadFrom(home)));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SettingsStore, AFileWithAByteOrderMarkKeepsItsFirstSection)
{
    TempHome home;
    // The first header directly follows the UTF-8 mark.
    home.write(QStringLiteral("orvane.ini"), "\xEF\xBB\xBF[Connection]\r\ns_ip=127.0.0.9\r\ns_pass=mine\r\n");
    Settings s = loadFrom(home);
    EXPECT_EQ(s.ip, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(s.password, QStringLiteral("mine"));
    // A folder name outside the code page turns the file into UTF-8, and it must still load back
    // unchanged.
    s.outputFolder = QStringLiteral("/home/\u0141\u00f3d\u017a");
    ASSERT_TRUE(storeIn(home.path()).save(s));
    const QByteArray file = home.read(QStringLiteral("orvane.ini"));
    // One "[Connection]" shows the header after the mark was recognised, so the save updated it
    // instead of appending another.
    EXPECT_EQ(file.count("[Connection]"), 1);
    EXPECT_EQ(loadFrom(home).outputFolder, s.outputFolder);
}

TEST(SettingsStore, AnUnreadableFileGivesTheDefaultsAndIsNeverWrittenOver)
{
    TempHome home;
    // A folder named orvane.ini exists at the path and cannot be read as a file.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("orvane.ini"))); // there, and not readable as a file
    const SettingsStore::Loaded loaded = storeIn(home.path()).load();
    // The load reports the failure, gives an error text and still returns the defaults.
    EXPECT_FALSE(loaded.readable);
    EXPECT_FALSE(loaded.error.isEmpty());
    EXPECT_EQ(loaded.settings.ip, QStringLiteral("192.168.0.20"));
    // The save refuses, so the folder is never replaced by a file.
    EXPECT_FALSE(storeIn(home.path()).save(loaded.settings));
    EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("orvane.ini"))).isDir());
}

TEST(SettingsStore, AFullDiskKeepsTheOldFileWhole)
{
    FullDisk disk;
    const QByteArray original =
        "[Connection]\r\ns_ip=127.0.0.9\r\ns_pass=mine\r\n[General]\r\ns_lastplayed=x\r\n";
    QFile file(disk.file(QStringLiteral("orvane.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
    file.close();
    // The settings are loaded before the disk is filled, so only the save meets the shortage.
    Settings s = storeIn(disk.path()).load().settings;
    disk.fill();
    s.lastPlayed = QStringLiteral("something new");
    QString error;
    // The save fails with an error text, and the old file stays byte for byte as it was.
    EXPECT_FALSE(storeIn(disk.path()).save(s, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
}

TEST(LeadingNumber, TakesTheNumberAtTheStart)
{
    // Leading blanks, a sign and a fraction are accepted, and the number ends at the first other
    // character.
    EXPECT_EQ(leadingNumber(QStringLiteral("  -12.5x")), -12.5);
    EXPECT_EQ(leadingNumber(QStringLiteral("7")), 7);
    // Text that does not start with a number, and empty text, give 0.
    EXPECT_EQ(leadingNumber(QStringLiteral("x7")), 0);
    EXPECT_EQ(leadingNumber(QString()), 0);
    EXPECT_EQ(leadingInteger(QStringLiteral("3000ms"), 0, 100000), 3000);
    // leadingInteger clamps to its range: 400 nines give the upper limit of 100000.
    EXPECT_EQ(leadingInteger(QString(400, u'9'), 0, 100000), 100000);
}

} // namespace
