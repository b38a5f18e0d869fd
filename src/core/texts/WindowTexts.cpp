/*
 * Maps each window's section of the language file onto the controls its numbered texts set. For
 * each window a fixed table pairs key numbers with control names. translationsOf reads the
 * section's texts and emits a (control, text) pair for each table entry whose key the section
 * reaches, in table order.
 */
#include "core/texts/WindowTexts.h"

#include "core/texts/LanguageFile.h"

namespace {

// Key 20 appears twice, so l0020 sets both Label9 and transt(10). The transt(n) names are the
// names StatusTexts::assign accepts, not widgets.
constexpr TextTarget kMain[] = {
    {1, "file"},
    {2, "mexit"},
    {3, "saveexit"},
    {4, "view"},
    {5, "chanlist"},
    {6, "statbar"},
    {7, "miniconter"},
    {8, "epgover"},
    {9, "desktop"},
    {10, "onatop"},
    {11, "resscr"},
    {12, "options"},
    {13, "updatechannels"},
    {14, "prefs"},
    {15, "audio"},
    {16, "togglesoundtrack"},
    {17, "autotoggle"},
    {18, "streammen"},
    {19, "streamdata"},
    {20, "Label9"},
    {20, "transt(10)"},
    {21, "transt(1)"},
    {22, "transt(2)"},
    {23, "transt(3)"},
    {24, "transt(4)"},
    {25, "transt(5)"},
    {26, "Label1"},
    {27, "Label10"},
    {28, "transt(8)"},
    {29, "savepls"},
    {30, "transt(6)"},
    {31, "transt(7)"},
    {32, "transt(9)"},
    {33, "strout"},
    {34, "strstart"},
    {35, "strstop"},
    {36, "uuser"},
    {37, "snapshot"},
    {38, "togglesubs"},
    {39, "mhelp"},
    {40, "mabout"},
    {41, "mcontrol"},
    {42, "mplaypause"},
    {43, "mback"},
    {44, "mforward"},
    {45, "mchanup"},
    {46, "mchandown"},
    {47, "mfullscreen"},
    {48, "mvollev"},
    {49, "mvolup"},
    {50, "mvoldown"},
    {51, "msmedia"},
    {52, "mpresets"},
    {53, "checkconn"},
    {54, "channelSearch"},
    {55, "maspect"},
    {56, "ar1"},
};

constexpr TextTarget kChannels[] = {
    {1, "Label2"}, {2, "Option1"}, {3, "Option2"},  {4, "Label3"},    {5, "Label4"},  {6, "Label5"},
    {7, "Label6"}, {8, "Label7"},  {9, "Command1"}, {10, "Command2"}, {11, "Label8"}, {12, "cancelDownload"},
};

constexpr TextTarget kStream[] = {
    {1, "Frame1"},  {2, "Frame2"},   {3, "Label10"},  {4, "Label11"}, {5, "Label8"},  {6, "Label9"},
    {7, "Label12"}, {8, "Command2"}, {9, "Command1"}, {10, "Label6"}, {11, "Label7"},
};

// Names with a bracketed index, such as p_boxtype(0) to p_boxtype(2), set entry i of a list, as
// TextTarget describes.
constexpr TextTarget kPreferences[] = {
    {1, "Frame1"},          {2, "Frame2"},          {3, "Frame5"},   {4, "Frame4"},
    {5, "Frame3"},          {6, "Command1"},        {7, "Command2"}, {8, "Label1"},
    {9, "Label2"},          {10, "Label3"},         {11, "Label10"}, {12, "Label4"},
    {13, "Label5"},         {14, "Label6"},         {15, "Label9"},  {16, "Label7"},
    {17, "p_startplay(0)"}, {18, "p_startplay(1)"}, {19, "Frame6"},  {20, "Label11"},
    {21, "Frame7"},         {22, "Label12"},        {23, "Label13"}, {24, "p_mediaignore"},
    {25, "Label14"},        {26, "Label15"},        {27, "Label16"}, {28, "p_boxtype(0)"},
    {29, "p_boxtype(1)"},   {30, "p_boxtype(2)"},
};

// "stopText" and the labels named "...Text" are hidden: they hold what the dialog shows while a
// check runs and when it ends.
constexpr TextTarget kConnection[] = {
    {1, "checkconnection"}, {2, "addressLabel"},  {3, "c_ip"},          {4, "userLabel"},
    {5, "passwordLabel"},   {6, "checkLine(0)"},  {7, "checkLine(1)"},  {8, "checkLine(2)"},
    {9, "checkLine(3)"},    {10, "checkLine(4)"}, {11, "checkButton"},  {12, "stopText"},
    {13, "saveButton"},     {14, "cancelButton"}, {15, "checkingText"}, {16, "stoppedText"},
    {17, "passedText"},     {18, "failedText"},
};

} // namespace

// The empty string at the end is reached only by a value outside the enum.
QString sectionOf(TextWindow window)
{
    switch (window) {
    case TextWindow::Main:
        return QStringLiteral("main");
    case TextWindow::Channels:
        return QStringLiteral("channels");
    case TextWindow::Stream:
        return QStringLiteral("stream");
    case TextWindow::Preferences:
        return QStringLiteral("preferences");
    case TextWindow::Connection:
        return QStringLiteral("connection");
    }
    return {};
}

// The tables have static storage, so the returned span stays valid. The empty span for an
// out-of-range value gives no translations.
std::span<const TextTarget> textTargets(TextWindow window)
{
    switch (window) {
    case TextWindow::Main:
        return kMain;
    case TextWindow::Channels:
        return kChannels;
    case TextWindow::Stream:
        return kStream;
    case TextWindow::Preferences:
        return kPreferences;
    case TextWindow::Connection:
        return kConnection;
    }
    return {};
}

Translations translationsOf(const LanguageFile& file, TextWindow window)
{
    const QStringList texts = file.texts(sectionOf(window));
    Translations translations;
    // A target is kept only if its key lies within the texts read. If the section stops after
    // l0019, both key-20 targets and every later one are skipped. key - 1 turns the 1-based key
    // into a list index.
    for (const TextTarget& target : textTargets(window))
        if (target.key <= texts.size())
            translations.emplace_back(QLatin1String(target.control), texts[target.key - 1]);
    return translations;
}

Translations translationsOf(const QString& languageFile, TextWindow window)
{
    // Each call rereads and reparses the whole file. An unreadable or oversized file yields an
    // empty list.
    return translationsOf(LanguageFile::read(languageFile), window);
}
