#include "SettingsStore.h"

#include "cInifile.h"

#include <QRegularExpression>

namespace {

const Settings::Five kUserLabels = {QStringLiteral("Shutdown Box"), QStringLiteral("Reset Box"),
                                    QStringLiteral("Reset Cam (Gemini)"), QStringLiteral("-"),
                                    QStringLiteral("-")};
const Settings::Five kUserCommands = {QStringLiteral("cgi-bin/admin?command=shutdown"),
                                      QStringLiteral("cgi-bin/admin?command=restart"),
                                      QStringLiteral("cgi-bin/ResetCam"), QString(), QString()};
const Settings::Five kPresetLabels = {QStringLiteral("MPEG TS (.ts)"), QStringLiteral("Transcode to mp3"),
                                      QStringLiteral("MPEG PS (.mpg)"), QStringLiteral("Server Output"),
                                      QStringLiteral("Dump Stream")};
const Settings::Five kPresetStrings = {
    QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ts,url=##zoFname:ts##}}"),
    QStringLiteral(":sout=#transcode{acodec=mp3,ab=128,channels=2}:duplicate{dst=display,dst=std{access="
                   "file,mux=raw,url=##zoFname:mp3##}}"),
    QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ps,url=##zoFname:mpg##}}"),
    QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=http,mux=raw,url=192.168.0.1:1234}}"),
    QStringLiteral(":demux=dump"),
};

QString indexed(const char* key, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(key)).arg(i);
}

QString onOff(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// "True"/"False" in any letter case, or a number (0 = off). Anything else keeps the default.
bool parseOnOff(const QString& text, bool fallback)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = t.toDouble(&isNumber);
    return isNumber ? number != 0 : fallback;
}

QString twipsText(double twips)
{
    return QString::number(twips, 'g', 15);
}

// One session of reads or writes on the settings file.
class Ini
{
public:
    explicit Ini(const QString& path)
    {
        m_ini.setPath(path);
        m_ini.setOwnerOnly(true); // it holds the receiver's password
    }
    QString read(const char* section, const QString& key, const QString& fallback)
    {
        m_ini.setSection(QLatin1String(section));
        m_ini.setKey(key);
        m_ini.setDefault(fallback);
        return m_ini.Value();
    }
    QString read(const char* section, const char* key, const QString& fallback)
    {
        return read(section, QLatin1String(key), fallback);
    }
    bool readOnOff(const char* section, const char* key, bool fallback)
    {
        return parseOnOff(read(section, key, onOff(fallback)), fallback);
    }
    void write(const char* section, const QString& key, const QString& value)
    {
        m_ini.setSection(QLatin1String(section));
        m_ini.setKey(key);
        m_ini.setDefault(QString());
        m_ini.setValue(value);
    }
    void write(const char* section, const char* key, const QString& value)
    {
        write(section, QLatin1String(key), value);
    }

private:
    cInifile m_ini;
};

} // namespace

void Settings::updateDerived()
{
    login = QStringLiteral("http://") + s_user + u':' + s_pass + u'@' + s_ip + u':' + s_port3 + u'/';
    Text6 = s_lang1 + u'/' + s_lang2;
}

double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

SettingsStore::SettingsStore(QString iniPath, QString programFolder)
    : m_iniPath(std::move(iniPath)), m_programFolder(std::move(programFolder))
{}

const Settings::Five& SettingsStore::defaultPresets()
{
    return kPresetStrings;
}

Settings SettingsStore::load(QSizeF screenTwips, WindowTwips* geometry) const
{
    Ini ini(m_iniPath);
    Settings s;
    s.s_mpcpath = ini.read("Misc", "s_mpcpath", QString());
    for (int i = 0; i < 5; ++i)
        s.s_ulab[i] = ini.read("User", indexed("s_ulab", i), kUserLabels[i]);
    for (int i = 0; i < 5; ++i)
        s.s_ucomm[i] = ini.read("User", indexed("s_ucomm", i), kUserCommands[i]);
    s.s_ip = ini.read("Connection", "s_ip", QStringLiteral("192.168.0.20"));
    s.s_port = ini.read("Connection", "s_port", QStringLiteral("31339"));
    s.s_port2 = ini.read("Connection", "s_port2", QStringLiteral("31343"));
    s.s_port3 = ini.read("Connection", "s_port3", QStringLiteral("80"));
    s.s_user = ini.read("Connection", "s_user", QStringLiteral("root"));
    s.s_pass = ini.read("Connection", "s_pass", QStringLiteral("tarnwick"));
    s.s_lang1 = ini.read("AutoSoundtrack", "s_lang1", QStringLiteral("eng"));
    s.s_lang2 = ini.read("AutoSoundtrack", "s_lang2", QStringLiteral("dos/qaa"));
    s.s_vshow = ini.read("Output", "s_vshow", kPresetStrings[0]);
    s.s_switchpath = ini.read("Output", "s_switchpath", m_programFolder);
    s.s_vpath = ini.read("Output", "s_vpath", m_programFolder);
    s.s_showopt = ini.readOnOff("Output", "s_showopt", true);
    for (int i = 0; i < 5; ++i)
        s.s_plab[i] = ini.read("Output", indexed("s_plab", i), kPresetLabels[i]);
    for (int i = 0; i < 5; ++i)
        s.s_pstring[i] = ini.read("Output", indexed("s_pstring", i), kPresetStrings[i]);
    s.s_vshow = s.s_pstring[0]; // preset 0 is the active one at start
    s.autotoggle = ini.readOnOff("AutoSoundtrack", "s_enabled", true);
    s.s_boxroot = ini.read("General", "s_boxroot", QStringLiteral("/"));
    s.saveexit = ini.readOnOff("General", "s_saveonexit", false);
    s.chanlist = ini.readOnOff("General", "s_viewchans", true);
    s.epgover = ini.readOnOff("General", "s_viewepgover", false);
    s.statbar = ini.readOnOff("General", "s_viewstatbar", true);
    s.miniconter = ini.readOnOff("General", "s_viewminicontrol", false);
    s.msmedia = ini.readOnOff("General", "s_viewmediacontrol", true);
    s.onatop = ini.readOnOff("General", "s_viewonatop", false);
    s.s_cone = ini.read("Misc", "s_cone", QStringLiteral("3000"));
    s.s_startplay = ini.read("General", "s_startplay", QStringLiteral("1"));
    s.Text1 = ini.read("General", "s_lastplayed", QString());

    WindowTwips g;
    g.width = leadingNumber(ini.read("Screen", "s_screenwidth", QStringLiteral("11475")));
    g.height = leadingNumber(ini.read("Screen", "s_screenheight", QStringLiteral("6960")));
    g.top =
        leadingNumber(ini.read("Screen", "s_screentop", twipsText(screenTwips.height() / 2 - g.height / 2)));
    g.left =
        leadingNumber(ini.read("Screen", "s_screenleft", twipsText(screenTwips.width() / 2 - g.width / 2)));
    if (geometry)
        *geometry = g;

    s.s_audiolist = ini.read("Media", "s_audiolist", QStringLiteral("mp3;wav"));
    s.s_showrecordings = ini.read("Media", "s_showrecordings", QStringLiteral("0"));
    s.s_videolist = ini.read("Media", "s_videolist", QStringLiteral("ts"));
    bool isNumber = false;
    const int ignore = ini.read("Media", "s_mediaignore", QStringLiteral("1")).trimmed().toShort(&isNumber);
    s.s_mediaignore = isNumber ? (ignore != 0 ? 1 : 0) : 1;

    s.updateDerived();
    return s;
}

void SettingsStore::save(Settings& s, const WindowTwips& geometry) const
{
    Ini ini(m_iniPath);
    for (int i = 0; i < 5; ++i)
        ini.write("User", indexed("s_ulab", i), s.s_ulab[i]);
    for (int i = 0; i < 5; ++i)
        ini.write("User", indexed("s_ucomm", i), s.s_ucomm[i]);
    ini.write("Connection", "s_ip", s.s_ip);
    ini.write("Connection", "s_port", s.s_port);
    ini.write("Connection", "s_port2", s.s_port2);
    ini.write("Connection", "s_port3", s.s_port3);
    ini.write("Connection", "s_user", s.s_user);
    ini.write("Connection", "s_pass", s.s_pass);
    ini.write("AutoSoundtrack", "s_lang1", s.s_lang1);
    ini.write("AutoSoundtrack", "s_lang2", s.s_lang2);
    for (int i = 0; i < 5; ++i)
        ini.write("Output", indexed("s_plab", i), s.s_plab[i]);
    for (int i = 0; i < 5; ++i)
        ini.write("Output", indexed("s_pstring", i), s.s_pstring[i]);
    ini.write("Output", "s_vshow", s.s_vshow);
    ini.write("Output", "s_vpath", s.s_vpath);
    ini.write("Misc", "s_cone", s.s_cone);
    ini.write("General", "s_boxroot", s.s_boxroot);
    ini.write("General", "s_startplay", s.s_startplay);
    ini.write("General", "s_lastplayed", s.Text1);
    ini.write("Media", "s_audiolist", s.s_audiolist);
    ini.write("Media", "s_videolist", s.s_videolist);
    ini.write("Media", "s_mediaignore", QString::number(s.s_mediaignore));
    s.updateDerived();
    ini.write("General", "s_saveonexit", onOff(s.saveexit));
    if (!s.saveexit)
        return;
    ini.write("AutoSoundtrack", "s_enabled", onOff(s.autotoggle));
    ini.write("General", "s_viewchans", onOff(s.chanlist));
    ini.write("General", "s_viewstatbar", onOff(s.statbar));
    ini.write("General", "s_viewminicontrol", onOff(s.miniconter));
    ini.write("General", "s_viewmediacontrol", onOff(s.msmedia));
    ini.write("General", "s_viewonatop", onOff(s.onatop));
    ini.write("Screen", "s_screenwidth", twipsText(geometry.width));
    ini.write("Screen", "s_screenheight", twipsText(geometry.height));
    ini.write("Screen", "s_screentop", twipsText(geometry.top));
    ini.write("Screen", "s_screenleft", twipsText(geometry.left));
    ini.write("General", "s_viewepgover", onOff(s.epgover));
}
