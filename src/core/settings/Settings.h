#pragma once

#include <QString>
#include <array>

// Main window position and size in twips, as the settings file keeps them.
struct WindowTwips
{
    double width = 0;
    double height = 0;
    double top = 0;
    double left = 0;

    bool operator==(const WindowTwips&) const = default;
};

// Which receivers the program speaks to (s_boxtype): told by the receiver's answer, or fixed.
enum class BoxType
{
    Auto,
    Enigma1,
    Enigma2,
};

// Every user setting, typed. Texts are kept as the user typed them (the preferences validate
// nothing); the typed readings below are lenient, so no text can make the program misbehave.
// The settings file's keys are given beside each field.
struct Settings
{
    using Five = std::array<QString, 5>;

    QString mpcPath;              // s_mpcpath: the external player of Open with MPC
    Five userLabels;              // s_ulab(i): captions of the User menu; "-" hides an entry
    Five userCommands;            // s_ucomm(i): request of each User menu entry
    QString ip;                   // s_ip: the receiver's address
    QString tvPort;               // s_port: live TV stream port
    QString radioPort;            // s_port2: radio and file stream port
    QString webPort;              // s_port3: web interface port
    QString user;                 // s_user
    QString password;             // s_pass
    QString boxType;              // s_boxtype: "auto", "enigma1" or "enigma2"
    QString language1;            // s_lang1: preferred soundtrack language
    QString language2;            // s_lang2: further languages, separated by "/"
    QString outputString;         // s_vshow: stream output options of the active preset
    QString switchFolder;         // s_switchpath: where switch.me is looked for
    QString outputFolder;         // s_vpath: where recordings go
    bool showOutputMenu = true;   // s_showopt
    Five presetLabels;            // s_plab(i): captions of the output presets
    Five presetStrings;           // s_pstring(i): stream output options of the presets
    bool autoSoundtrack = true;   // s_enabled: choose the soundtrack by language
    QString boxRoot;              // s_boxroot: folder of the receiver's disk under its tree node
    bool saveOnExit = false;      // s_saveonexit: views and window are saved at exit
    bool showChannelList = true;  // s_viewchans
    bool showGuide = false;       // s_viewepgover
    bool showStatusBar = true;    // s_viewstatbar
    bool showMiniControl = false; // s_viewminicontrol
    bool showMediaControl = true; // s_viewmediacontrol
    bool alwaysOnTop = false;     // s_viewonatop
    QString coneDelay;            // s_cone: milliseconds from starting a stream to showing its picture
    QString startPlay;            // s_startplay: "1" plays the last channel at start
    QString lastPlayed;           // s_lastplayed: tree key of the channel played last
    WindowTwips window;           // s_screenwidth, s_screenheight, s_screentop, s_screenleft
    QString audioExtensions;      // s_audiolist: file extensions taken as audio, ";"-separated
    QString showRecordings;       // s_showrecordings: "1" downloads the recordings list too
    QString videoExtensions;      // s_videolist
    bool mediaOnly = true;        // s_mediaignore: the disk browser lists audio and video files only

    // The User label of an empty slot, whose menu entry is hidden.
    static inline const QString HiddenUserEntry = QStringLiteral("-");
    bool showsUserEntry(size_t i) const { return userLabels[i] != HiddenUserEntry; }

    int coneMilliseconds() const;
    // Any other text, or none, reads as auto.
    BoxType receiverType() const;
    bool playsLastChannelAtStart() const { return startPlay == QLatin1String("1"); }
    bool fetchesRecordings() const { return showRecordings == QLatin1String("1"); }
    // The soundtrack languages in order of preference ("eng/dos/qaa"), empty ones left out.
    QStringList preferredLanguages() const;

    bool operator==(const Settings&) const = default;
};
