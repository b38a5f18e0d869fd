/*
 * Builds, once, the table of rows that ties each INI section and key to a field of Settings. Each
 * row carries its stored type, when it is saved, a fallback text, and a pair of functions that
 * turn the field into text and back. SchemaBuilder's helpers make rows for plain text fields,
 * five-element arrays, on/off flags and window twips, and buildSchema calls them in the order
 * saves write the keys. settingRow indexes the same static table by key, so the pointers it
 * returns stay valid for the program's life. Each fallback receives the record loaded so far,
 * which is why the window size rows come before the position rows that centre on that size.
 */
#include "core/settings/SettingsSchema.h"

#include "core/common/LeadingNumber.h"

#include <QHash>

namespace {

using Fallback = decltype(SettingRow::fallback);
using Five = Settings::Five;

// Shipped defaults for the five User entries; the last two are "-" labels with empty commands.
const Five kUserLabels = {QStringLiteral("Shutdown Box"), QStringLiteral("Reset Box"),
                          QStringLiteral("Reset Cam (Gemini)"), QStringLiteral("-"), QStringLiteral("-")};
const Five kUserCommands = {QStringLiteral("cgi-bin/admin?command=shutdown"),
                            QStringLiteral("cgi-bin/admin?command=restart"),
                            QStringLiteral("cgi-bin/ResetCam"), QString(), QString()};
const Five kPresetLabels = {QStringLiteral("MPEG TS (.ts)"), QStringLiteral("Transcode to mp3"),
                            QStringLiteral("MPEG PS (.mpg)"), QStringLiteral("Server Output"),
                            QStringLiteral("Dump Stream")};
// Shipped output presets; the first one is also the fallback of s_vshow.
const Five kPresetStrings = {
    QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ts,url=##zoFname:ts##}}"),
    QStringLiteral(":sout=#transcode{acodec=mp3,ab=128,channels=2}:duplicate{dst=display,dst=std{access="
                   "file,mux=raw,url=##zoFname:mp3##}}"),
    QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ps,url=##zoFname:mpg##}}"),
    QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=http,mux=raw,url=192.168.0.1:1234}}"),
    QStringLiteral(":demux=dump"),
};

// Window coordinates beyond this are no window anyone has; clamping keeps the arithmetic defined.
constexpr double kMaxTwips = 1e7;

// Wraps a constant as a fallback that ignores both the defaults and the record read so far; the
// text is captured by value.
Fallback fixed(const QString& text)
{
    return [text](const SettingsDefaults&, const Settings&) { return text; };
}

// The only spelling an on/off row writes back, whatever spelling was read.
QString onOffText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// "True"/"False" in any letter case, or a number (0 = off); anything else keeps the default.
bool parseOnOff(const QString& text, bool fallback)
{
    // Surrounding whitespace is ignored, so " true " reads as on.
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
    // Fifteen significant digits are enough for any clamped whole twips value, so 11475 is written
    // as "11475" and reads back unchanged.
    return QString::number(twips, 'g', 15);
}

double parseTwips(const QString& text)
{
    // The clamp keeps a huge stored number within plus or minus 1e7 before any window arithmetic
    // uses it.
    return std::clamp(leadingNumber(text), -kMaxTwips, kMaxTwips);
}

// Collects rows; each helper captures a pointer to member, so one lambda pair serves any field of
// its kind.
class SchemaBuilder
{
public:
    std::vector<SettingRow> rows;

    void text(const char* section, const QString& key, Saved saved, Fallback fallback,
              QString Settings::*field, SettingType type = SettingType::Text)
    {
        rows.push_back({QLatin1String(section), key, type, saved, std::move(fallback),
                        [field](const Settings& s) { return s.*field; },
                        [field](Settings& s, const QString& v) { s.*field = v; }});
    }
    void five(const char* section, const char* key, Five Settings::*field, const Five& defaults)
    {
        // Emits five rows with keys like "s_ulab(0)" to "s_ulab(4)", each always saved, each with
        // its own fixed default and reading or writing one element by index.
        for (int i = 0; i < 5; ++i)
            rows.push_back({QLatin1String(section), QStringLiteral("%1(%2)").arg(QLatin1String(key)).arg(i),
                            SettingType::Text, Saved::Always, fixed(defaults[size_t(i)]),
                            [field, i](const Settings& s) { return (s.*field)[size_t(i)]; },
                            [field, i](Settings& s, const QString& v) { (s.*field)[size_t(i)] = v; }});
    }
    // The fallback flag is used twice: as the text used when the key is missing, and as the value
    // for a text that is neither True/False nor a number.
    void onOff(const char* section, const char* key, Saved saved, bool fallback, bool Settings::*field)
    {
        rows.push_back(
            {QLatin1String(section), QLatin1String(key), SettingType::OnOff, saved,
             fixed(onOffText(fallback)), [field](const Settings& s) { return onOffText(s.*field); },
             [field, fallback](Settings& s, const QString& v) { s.*field = parseOnOff(v, fallback); }});
    }
    // Every twips row lives in the Screen section, is saved only on exit, and targets one member
    // of Settings::window.
    void twips(const char* key, Fallback fallback, double WindowTwips::*field)
    {
        rows.push_back({QStringLiteral("Screen"), QLatin1String(key), SettingType::Twips, Saved::OnExit,
                        std::move(fallback),
                        [field](const Settings& s) { return twipsText(s.window.*field); },
                        [field](Settings& s, const QString& v) { s.window.*field = parseTwips(v); }});
    }
};

// Row order is both the save order and the load order; a fallback that reads its Settings argument
// sees only fields whose rows came earlier.
std::vector<SettingRow> buildSchema()
{
    SchemaBuilder b;
    const auto a = Saved::Always;
    b.five("User", "s_ulab", &Settings::userLabels, kUserLabels);
    b.five("User", "s_ucomm", &Settings::userCommands, kUserCommands);
    b.text("Connection", QStringLiteral("s_ip"), a, fixed(QStringLiteral("192.168.0.20")), &Settings::ip);
    // Port rows are kept as text; isUsable decides whether that text is a usable port.
    b.text("Connection", QStringLiteral("s_port"), a, fixed(QStringLiteral("31339")), &Settings::tvPort,
           SettingType::Port);
    b.text("Connection", QStringLiteral("s_port2"), a, fixed(QStringLiteral("31343")), &Settings::radioPort,
           SettingType::Port);
    b.text("Connection", QStringLiteral("s_port3"), a, fixed(QStringLiteral("80")), &Settings::webPort,
           SettingType::Port);
    b.text("Connection", QStringLiteral("s_user"), a, fixed(QStringLiteral("root")), &Settings::user);
    b.text("Connection", QStringLiteral("s_pass"), a, fixed(QStringLiteral("tarnwick")), &Settings::password);
    b.text("Connection", QStringLiteral("s_boxtype"), a, fixed(QStringLiteral("auto")), &Settings::boxType);
    b.text("AutoSoundtrack", QStringLiteral("s_lang1"), a, fixed(QStringLiteral("eng")),
           &Settings::language1);
    b.text("AutoSoundtrack", QStringLiteral("s_lang2"), a, fixed(QStringLiteral("dos/qaa")),
           &Settings::language2);
    b.five("Output", "s_plab", &Settings::presetLabels, kPresetLabels);
    b.five("Output", "s_pstring", &Settings::presetStrings, kPresetStrings);
    // Falls back to the first shipped preset string.
    b.text("Output", QStringLiteral("s_vshow"), a, fixed(kPresetStrings[0]), &Settings::outputString);
    // The output folder default comes from the installation's SettingsDefaults rather than a
    // constant.
    b.text(
        "Output", QStringLiteral("s_vpath"), a,
        [](const SettingsDefaults& d, const Settings&) { return d.outputFolder; }, &Settings::outputFolder);
    // Stored as text; coneMilliseconds turns it into a bounded integer when it is used.
    b.text("Misc", QStringLiteral("s_cone"), a, fixed(QStringLiteral("3000")), &Settings::coneDelay,
           SettingType::Milliseconds);
    b.text("General", QStringLiteral("s_boxroot"), a, fixed(QStringLiteral("/")), &Settings::boxRoot);
    b.text("General", QStringLiteral("s_startplay"), a, fixed(QStringLiteral("1")), &Settings::startPlay);
    b.text("General", QStringLiteral("s_lastplayed"), a, fixed(QString()), &Settings::lastPlayed);
    b.text("Media", QStringLiteral("s_audiolist"), a, fixed(QStringLiteral("mp3;wav")),
           &Settings::audioExtensions);
    b.text("Media", QStringLiteral("s_videolist"), a, fixed(QStringLiteral("ts")),
           &Settings::videoExtensions);
    // A CheckBox row, written as "1" or "0".
    b.rows.push_back(
        {QStringLiteral("Media"), QStringLiteral("s_mediaignore"), SettingType::CheckBox, a,
         fixed(QStringLiteral("1")),
         [](const Settings& s) { return s.mediaOnly ? QStringLiteral("1") : QStringLiteral("0"); },
         [](Settings& s, const QString& v) {
             bool isNumber = false;
             // Only a numeric zero turns the flag off; an empty text, "yes" or "70000" (beyond a
             // short) all leave it on, matching the "1" fallback.
             const short state = v.trimmed().toShort(&isNumber);
             s.mediaOnly = !isNumber || state != 0;
         }});
    // This row is always saved, so switching Save Settings on Exit off is itself stored.
    b.onOff("General", "s_saveonexit", a, false, &Settings::saveOnExit);

    // Rows from here on are written only while saveOnExit is set.
    const auto e = Saved::OnExit;
    b.onOff("AutoSoundtrack", "s_enabled", e, true, &Settings::autoSoundtrack);
    b.onOff("General", "s_viewchans", e, true, &Settings::showChannelList);
    b.onOff("General", "s_viewstatbar", e, true, &Settings::showStatusBar);
    b.onOff("General", "s_viewminicontrol", e, false, &Settings::showMiniControl);
    b.onOff("General", "s_viewmediacontrol", e, true, &Settings::showMediaControl);
    b.onOff("General", "s_viewonatop", e, false, &Settings::alwaysOnTop);
    b.twips("s_screenwidth", fixed(QStringLiteral("11475")), &WindowTwips::width);
    b.twips("s_screenheight", fixed(QStringLiteral("6960")), &WindowTwips::height);
    // A missing position centres the size just read on the screen.
    b.twips(
        "s_screentop",
        [](const SettingsDefaults& d, const Settings& s) {
            // Uses the height loaded just before; with a 15360-twip-high screen and the default
            // 6960 height, top becomes 7680 - 3480 = 4200.
            return twipsText(d.screenTwips.height() / 2 - s.window.height / 2);
        },
        &WindowTwips::top);
    b.twips(
        "s_screenleft",
        [](const SettingsDefaults& d, const Settings& s) {
            // Same centring on the width: a 20480-twip-wide screen and width 11475 give 10240 -
            // 5737.5 = 4502.5.
            return twipsText(d.screenTwips.width() / 2 - s.window.width / 2);
        },
        &WindowTwips::left);
    b.onOff("General", "s_viewepgover", e, false, &Settings::showGuide);

    // Never-saved rows are only read, so a save leaves whatever the user typed for them in the
    // file.
    const auto n = Saved::Never;
    b.text("Misc", QStringLiteral("s_mpcpath"), n, fixed(QString()), &Settings::mpcPath);
    // The switch folder falls back to the settings folder.
    b.text(
        "Output", QStringLiteral("s_switchpath"), n,
        [](const SettingsDefaults& d, const Settings&) { return d.settingsFolder; }, &Settings::switchFolder);
    b.onOff("Output", "s_showopt", n, true, &Settings::showOutputMenu);
    b.text("Media", QStringLiteral("s_showrecordings"), n, fixed(QStringLiteral("0")),
           &Settings::showRecordings);
    return std::move(b.rows);
}

} // namespace

const std::vector<SettingRow>& settingsSchema()
{
    // A function-local static is built on first call, initialised once even across threads, and
    // never rebuilt or resized.
    static const std::vector<SettingRow> schema = buildSchema();
    return schema;
}

const SettingRow* settingRow(const QString& key)
{
    // The pointers point into the static schema vector, which never changes, so they stay valid;
    // every key in the schema is distinct, so each maps to its one row.
    static const QHash<QString, const SettingRow*> byKey = [] {
        QHash<QString, const SettingRow*> index;
        for (const SettingRow& row : settingsSchema())
            index.insert(row.key, &row);
        return index;
    }();
    // An unknown key yields a null pointer; this lookup matches letter case exactly.
    return byKey.value(key);
}

bool isUsable(SettingType type, const QString& text)
{
    bool isNumber = false;
    // One trimmed toInt serves both checks: " 8080 " passes as a port, while "8080x", "0" and
    // "70000" fail.
    const int number = text.trimmed().toInt(&isNumber);
    switch (type) {
    case SettingType::Port:
        return isNumber && number >= 1 && number <= 65535;
    case SettingType::Milliseconds:
        return isNumber && number >= 0;
    default:
        // Every other type accepts any text.
        return true;
    }
}

const Settings::Five& defaultPresetStrings()
{
    // These return the same tables the schema rows use as fallbacks.
    return kPresetStrings;
}

const Settings::Five& defaultUserLabels()
{
    return kUserLabels;
}

const Settings::Five& defaultUserCommands()
{
    return kUserCommands;
}

int Settings::coneMilliseconds() const
{
    // Reads the leading integer of the stored text, passing the bounds 0 and 600000.
    return leadingInteger(coneDelay, 0, 600000);
}

BoxType Settings::receiverType() const
{
    // Any other text, including the "auto" fallback, means Auto; matching ignores letter case and
    // surrounding whitespace.
    const QString type = boxType.trimmed();
    if (type.compare(QLatin1String("enigma1"), Qt::CaseInsensitive) == 0)
        return BoxType::Enigma1;
    if (type.compare(QLatin1String("enigma2"), Qt::CaseInsensitive) == 0)
        return BoxType::Enigma2;
    return BoxType::Auto;
}

QStringList Settings::preferredLanguages() const
{
    // Joins both fields with '/' and splits, so "eng" and "dos/qaa" give eng, dos and qaa; an
    // empty field adds no entry.
    return (language1 + u'/' + language2).split(u'/', Qt::SkipEmptyParts);
}
