#include "settings/SettingsStore.h"

#include "../../support/IniValue.h"
#include "../../support/TempHome.h"

#include <gtest/gtest.h>

namespace {

const QSizeF kScreen(19200, 12000); // 1280 x 800 pixels

QString stored(const TempHome& home, const char* section, const char* key)
{
    return iniValue(home.file(QStringLiteral("orvane.ini")), section, key);
}

SettingsStore storeIn(const TempHome& home)
{
    return SettingsStore(home.file(QStringLiteral("orvane.ini")), home.path());
}

TEST(SettingsStore, NoFileGivesTheDefaults)
{
    TempHome home;
    WindowTwips g;
    const Settings s = storeIn(home).load(kScreen, &g);

    EXPECT_EQ(s.s_ulab, (Settings::Five{QStringLiteral("Shutdown Box"), QStringLiteral("Reset Box"),
                                        QStringLiteral("Reset Cam (Gemini)"), QStringLiteral("-"),
                                        QStringLiteral("-")}));
    EXPECT_EQ(s.s_ucomm[0], QStringLiteral("cgi-bin/admin?command=shutdown"));
    EXPECT_EQ(s.s_ucomm[2], QStringLiteral("cgi-bin/ResetCam"));
    EXPECT_EQ(s.s_ucomm[4], QString());
    EXPECT_EQ(s.s_ip, QStringLiteral("192.168.0.20"));
    EXPECT_EQ(s.s_port, QStringLiteral("31339"));
    EXPECT_EQ(s.s_port2, QStringLiteral("31343"));
    EXPECT_EQ(s.s_port3, QStringLiteral("80"));
    EXPECT_EQ(s.s_user, QStringLiteral("root"));
    EXPECT_EQ(s.s_pass, QStringLiteral("tarnwick"));
    EXPECT_EQ(s.Text6, QStringLiteral("eng/dos/qaa"));
    EXPECT_EQ(s.login, QStringLiteral("http://root:tarnwick@192.168.0.20:80/"));
    EXPECT_EQ(s.s_switchpath, home.path());
    EXPECT_EQ(s.s_vpath, home.path());
    EXPECT_EQ(s.s_plab[4], QStringLiteral("Dump Stream"));
    EXPECT_EQ(s.s_pstring[4], QStringLiteral(":demux=dump"));
    EXPECT_EQ(s.s_vshow, s.s_pstring[0]);
    EXPECT_EQ(s.s_boxroot, QStringLiteral("/"));
    EXPECT_EQ(s.s_cone, QStringLiteral("3000"));
    EXPECT_EQ(s.s_startplay, QStringLiteral("1"));
    EXPECT_EQ(s.Text1, QString());
    EXPECT_EQ(s.s_audiolist, QStringLiteral("mp3;wav"));
    EXPECT_EQ(s.s_videolist, QStringLiteral("ts"));
    EXPECT_EQ(s.s_showrecordings, QStringLiteral("0"));
    EXPECT_EQ(s.s_mediaignore, 1);
    EXPECT_TRUE(s.s_showopt);
    EXPECT_TRUE(s.autotoggle && s.chanlist && s.statbar && s.msmedia);
    EXPECT_FALSE(s.saveexit || s.epgover || s.miniconter || s.onatop);
    EXPECT_EQ(g.width, 11475);
    EXPECT_EQ(g.height, 6960);
    EXPECT_EQ(g.top, 12000 / 2 - 6960 / 2);
    EXPECT_EQ(g.left, 19200 / 2 - 11475 / 2.0);
}

TEST(SettingsStore, TheOutputStringAlwaysStartsAsPresetZero)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"),
               "[Output]\r\ns_vshow=:sout=#edited\r\ns_pstring(0)=:demux=dump\r\n");
    const Settings s = storeIn(home).load(kScreen, nullptr);
    EXPECT_EQ(s.s_vshow, QStringLiteral(":demux=dump"));
}

TEST(SettingsStore, ReadsOnOffAndNumbersLeniently)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"),
               "[General]\r\ns_viewchans=fALSE\r\ns_viewepgover=2\r\n"
               "s_viewstatbar=0\r\ns_viewonatop=maybe\r\n"
               "[Screen]\r\ns_screenwidth=9000.5 twips\r\ns_screenheight=tall\r\n"
               "[Media]\r\ns_mediaignore=0\r\n");
    WindowTwips g;
    const Settings s = storeIn(home).load(kScreen, &g);
    EXPECT_FALSE(s.chanlist);
    EXPECT_TRUE(s.epgover);
    EXPECT_FALSE(s.statbar);
    EXPECT_FALSE(s.onatop); // neither a truth word nor a number: the default
    EXPECT_EQ(g.width, 9000.5);
    EXPECT_EQ(g.height, 0);
    EXPECT_EQ(g.top, 6000); // centred on the height just loaded
    EXPECT_EQ(s.s_mediaignore, 0);
}

TEST(SettingsStore, SaveWithoutSaveOnExitKeepsGeometryAndViewKeys)
{
    TempHome home;
    home.write(QStringLiteral("orvane.ini"), "[General]\r\ns_viewchans=False\r\ns_saveonexit=True\r\n"
                                             "[Screen]\r\ns_screenwidth=5000\r\n");
    Settings s = storeIn(home).load(kScreen, nullptr);
    s.saveexit = false;
    s.chanlist = true;
    s.s_ip = QStringLiteral("127.0.0.9");
    s.s_pass = QStringLiteral("secret");
    storeIn(home).save(s, {11475, 6960, 100, 200});

    EXPECT_EQ(stored(home, "General", "s_saveonexit"), QStringLiteral("False"));
    EXPECT_EQ(stored(home, "Connection", "s_ip"), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(stored(home, "Connection", "s_pass"), QStringLiteral("secret"));
    EXPECT_EQ(stored(home, "User", "s_ulab(3)"), QStringLiteral("-"));
    EXPECT_EQ(stored(home, "Output", "s_pstring(1)"), s.s_pstring[1]);
    EXPECT_EQ(stored(home, "Media", "s_mediaignore"), QStringLiteral("1"));
    EXPECT_EQ(stored(home, "General", "s_lastplayed"), QString());
    EXPECT_EQ(stored(home, "General", "s_viewchans"), QStringLiteral("False"));
    EXPECT_EQ(stored(home, "Screen", "s_screenwidth"), QStringLiteral("5000"));
    EXPECT_EQ(stored(home, "Screen", "s_screentop"), QStringLiteral("<missing>"));
    EXPECT_EQ(stored(home, "AutoSoundtrack", "s_enabled"), QStringLiteral("<missing>"));
    EXPECT_EQ(s.login, QStringLiteral("http://root:secret@127.0.0.9:80/"));
}

TEST(SettingsStore, SaveWithSaveOnExitWritesGeometryAndViewKeys)
{
    TempHome home;
    Settings s = storeIn(home).load(kScreen, nullptr);
    s.saveexit = true;
    s.epgover = true;
    s.onatop = true;
    storeIn(home).save(s, {9000, 6000, 150, 300});

    EXPECT_EQ(stored(home, "General", "s_saveonexit"), QStringLiteral("True"));
    EXPECT_EQ(stored(home, "General", "s_viewepgover"), QStringLiteral("True"));
    EXPECT_EQ(stored(home, "General", "s_viewonatop"), QStringLiteral("True"));
    EXPECT_EQ(stored(home, "General", "s_viewminicontrol"), QStringLiteral("False"));
    EXPECT_EQ(stored(home, "AutoSoundtrack", "s_enabled"), QStringLiteral("True"));
    EXPECT_EQ(stored(home, "Screen", "s_screenwidth"), QStringLiteral("9000"));
    EXPECT_EQ(stored(home, "Screen", "s_screenheight"), QStringLiteral("6000"));
    EXPECT_EQ(stored(home, "Screen", "s_screentop"), QStringLiteral("150"));
    EXPECT_EQ(stored(home, "Screen", "s_screenleft"), QStringLiteral("300"));

    const Settings again = storeIn(home).load(kScreen, nullptr);
    EXPECT_TRUE(again.epgover && again.onatop && again.saveexit);
}

TEST(SettingsStore, NeverWritesTheReadOnlyKeys)
{
    TempHome home;
    Settings s = storeIn(home).load(kScreen, nullptr);
    s.saveexit = true;
    storeIn(home).save(s, {11475, 6960, 0, 0});
    for (const auto& [section, key] :
         {std::pair{"Misc", "s_mpcpath"}, std::pair{"Output", "s_switchpath"},
          std::pair{"Output", "s_showopt"}, std::pair{"Media", "s_showrecordings"}})
        EXPECT_EQ(stored(home, section, key), QStringLiteral("<missing>")) << key;
}

TEST(SettingsStore, AnEmptyPasswordKeepsTheColonOfTheBaseAddress)
{
    Settings s;
    s.s_user = QStringLiteral("root");
    s.s_ip = QStringLiteral("10.0.0.1");
    s.s_port3 = QStringLiteral("8080");
    s.updateDerived();
    EXPECT_EQ(s.login, QStringLiteral("http://root:@10.0.0.1:8080/"));
}

TEST(LeadingNumber, TakesTheNumberAtTheStart)
{
    EXPECT_EQ(leadingNumber(QStringLiteral("  -12.5x")), -12.5);
    EXPECT_EQ(leadingNumber(QStringLiteral("7")), 7);
    EXPECT_EQ(leadingNumber(QStringLiteral("x7")), 0);
    EXPECT_EQ(leadingNumber(QString()), 0);
}

} // namespace
