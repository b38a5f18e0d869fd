/*
 * Builds the preferences dialog from group boxes. As each line edit is created, it is recorded
 * against the Settings member it shows: single fields go in m_fields, groups of five in
 * m_fiveFields. After all frames exist, the constructor fills every recorded edit from the shown
 * settings. accepted() reads them back the same way into a copy, then passes that copy, the
 * start-play entry and the active preset to Preferences::accepted. Each single field re-checks its
 * text on every change and marks an unusable value through a property the dialog's style sheet
 * colours.
 */
#include "gui/shell/PreferencesDialog.h"

#include "core/settings/Preferences.h"
#include "core/settings/SettingsSchema.h"
#include "core/system/Dialogs.h"
#include "gui/common/Named.h"
#include "gui/shell/Translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both soundtrack lists offer these codes, and both lists stay editable.
const QStringList kLanguageCodes = {
    QStringLiteral("dos/qaa"), QStringLiteral("eng"), QStringLiteral("esl/spa"), QStringLiteral("fre/fra"),
    QStringLiteral("ger/deu"), QStringLiteral("ita"), QStringLiteral("por"),     QStringLiteral("rus"),
    QStringLiteral("sel"),     QStringLiteral("val")};

QGroupBox* frame(QWidget* parent, const char* name, const char* title)
{
    return named<QGroupBox>(parent, name, QLatin1String(title));
}

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    return named<QLabel>(parent, name, QLatin1String(text));
}

// Gives the tooltip for an unusable field, by setting type. For milliseconds, the text is parsed
// through a scratch Settings, so the message names the value coneMilliseconds yields for it. Other
// types get an empty tooltip.
QString unusableReason(SettingType type, const QString& text)
{
    switch (type) {
    case SettingType::Port:
        return QStringLiteral("Not a port number (1 to 65535): the receiver cannot be reached through it.");
    case SettingType::Milliseconds: {
        Settings read;
        read.coneDelay = text;
        return QStringLiteral("Not a whole number of milliseconds: %1 ms is used.")
            .arg(read.coneMilliseconds());
    }
    default:
        return {};
    }
}

} // namespace

PreferencesDialog::PreferencesDialog(const Setup& setup, QWidget* parent)
    : QDialog(parent), m_settings(Preferences::shown(setup.settings)), m_activePreset(setup.activePreset),
      m_dialogs(setup.dialogs)
{
    setObjectName(QStringLiteral("Preffrm"));
    setWindowTitle(setup.title);
    setModal(true);
    // An edit whose unusable property is true gets a light red background.
    setStyleSheet(QStringLiteral("QLineEdit[unusable=\"true\"] { background: #ffd8d8; }"));

    auto* grid = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    // Building the frames registers their edits in m_fields and m_fiveFields, so the filling loops
    // below must come after this.
    for (QWidget* part : {connectionFrame(), soundtrackFrame(), generalFrame(), miscellaneousFrame()})
        left->addWidget(part);
    left->addStretch();
    auto* right = new QVBoxLayout;
    for (QWidget* part : {outputFrame(), userFrame(), mediaFrame()})
        right->addWidget(part);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox;
    auto* ok = named<QPushButton>(this, "Command1", QStringLiteral("OK"));
    auto* cancel = named<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    ok->setDefault(true);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 1, 0, 1, 2);

    // setText fires textChanged, so markIfUnusable runs here for each single field. A stored
    // unusable value is therefore already marked when the dialog opens.
    for (const auto& [edit, setting] : m_fields)
        edit->setText(m_settings.*setting);
    for (const auto& [edits, settings] : m_fiveFields)
        for (size_t i = 0; i < edits.size(); ++i)
            edits[i]->setText((m_settings.*settings)[i]);
    // findChildren also reaches the line edits inside the editable language lists.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setCursorPosition(0); // each text from its start
    m_language1->setCurrentText(m_settings.language1);
    m_language2->setCurrentText(m_settings.language2);
    m_startPlay->setCurrentIndex(Preferences::startPlayEntry(m_settings));
    // accepted() reads currentData instead, so the stored value is the chosen item's data string.
    m_boxType->setCurrentIndex(int(m_settings.receiverType())); // in the order of BoxType
    m_mediaOnly->setChecked(m_settings.mediaOnly);
    applyTexts(*this, setup.texts);
}

// The check is connected before the constructor fills the text, so the first fill is checked too.
QLineEdit* PreferencesDialog::field(QWidget* parent, const char* name, QString Settings::*setting)
{
    auto* edit = named<QLineEdit>(parent, name);
    m_fields.emplace_back(edit, setting);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { markIfUnusable(edit); });
    return edit;
}

// Makes five edits and records them with the member holding their five values. They are not
// connected to markIfUnusable, so grouped fields are never marked. Fixed-font edits get a wider
// minimum for the longer strings.
PreferencesDialog::Five PreferencesDialog::fiveFields(QWidget* parent, const char* name,
                                                      Settings::Five Settings::*settings, bool fixedFont)
{
    Five edits;
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i] = new QLineEdit(parent);
        // For example, name "p_pstring" and index 3 give "p_pstring(3)".
        edits[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        if (fixedFont) {
            edits[i]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            edits[i]->setMinimumWidth(340);
        } else {
            edits[i]->setMinimumWidth(140); // a name is read whole
        }
    }
    m_fiveFields.emplace_back(edits, settings);
    return edits;
}

QWidget* PreferencesDialog::connectionFrame()
{
    QGroupBox* box = frame(this, "Frame1", "Connection");
    auto* form = new QFormLayout(box);
    form->addRow(label(box, "Label1", "IP Address"), field(box, "p_ip", &Settings::ip));
    form->addRow(label(box, "Label2", "Video Port"), field(box, "p_port", &Settings::tvPort));
    form->addRow(label(box, "Label10", "Audio Port"), field(box, "p_port2", &Settings::radioPort));
    form->addRow(label(box, "Label14", "HTTP Port"), field(box, "p_port3", &Settings::webPort));
    form->addRow(label(box, "Label3", "Username"), field(box, "p_user", &Settings::user));
    QLineEdit* password = field(box, "p_pass", &Settings::password);
    password->setEchoMode(QLineEdit::Password); // not shown to whoever looks over the shoulder
    form->addRow(label(box, "Label4", "Password"), password);
    m_boxType = named<QComboBox>(box, "p_boxtype");
    // The data strings auto, enigma1 and enigma2 are what accepted stores as boxType.
    m_boxType->addItem(QStringLiteral("Find out"), QStringLiteral("auto"));
    m_boxType->addItem(QStringLiteral("Enigma1"), QStringLiteral("enigma1"));
    m_boxType->addItem(QStringLiteral("Enigma2 (OpenWebif, Dreambox)"), QStringLiteral("enigma2"));
    m_boxType->setToolTip(
        QStringLiteral("Which receivers Orvane speaks to. \"Find out\" asks the receiver once "
                       "at each start."));
    form->addRow(label(box, "Label16", "Receiver"), m_boxType);
    return box;
}

QWidget* PreferencesDialog::soundtrackFrame()
{
    QGroupBox* box = frame(this, "Frame2", "Auto Soundtrack");
    auto* form = new QFormLayout(box);
    m_language1 = named<QComboBox>(box, "p_lang1");
    m_language2 = named<QComboBox>(box, "p_lang2");
    for (QComboBox* list : {m_language1, m_language2}) {
        list->setEditable(true); // a code not in the list may be typed
        list->addItems(kLanguageCodes);
    }
    form->addRow(label(box, "Label5", "1st"), m_language1);
    form->addRow(label(box, "Label6", "2nd"), m_language2);
    return box;
}

QWidget* PreferencesDialog::generalFrame()
{
    QGroupBox* box = frame(this, "Frame5", "General Settings");
    auto* form = new QFormLayout(box);
    form->addRow(label(box, "Label11", "Box Root"), field(box, "p_boxroot", &Settings::boxRoot));
    m_startPlay = named<QComboBox>(box, "p_startplay");
    // accepted passes this data (0 or 1) on as the start-play entry.
    m_startPlay->addItem(QStringLiteral("Nothing"), 0);
    m_startPlay->addItem(QStringLiteral("Last Viewed"), 1);
    form->addRow(label(box, "Label9", "Start Playing"), m_startPlay);
    return box;
}

QWidget* PreferencesDialog::miscellaneousFrame()
{
    QGroupBox* box = frame(this, "Frame4", "Miscelanious");
    auto* form = new QFormLayout(box);
    auto* cone = new QHBoxLayout;
    cone->addWidget(field(box, "p_cone", &Settings::coneDelay));
    cone->addWidget(label(box, "Label8", "ms"));
    form->addRow(label(box, "Label7", "Cone Fix"), cone);
    return box;
}

// Puts the five name edits in column 0 and their text edits in column 1, spanning textColumns
// columns. It returns the grid so a caller can add rows below row 4.
QGridLayout* PreferencesDialog::namedRows(QWidget* box, const char* nameField,
                                          Settings::Five Settings::*names, const char* textField,
                                          Settings::Five Settings::*texts, int textColumns)
{
    auto* grid = new QGridLayout(box);
    const Five nameEdits = fiveFields(box, nameField, names, false);
    const Five textEdits = fiveFields(box, textField, texts, true);
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(nameEdits[size_t(i)], i, 0);
        grid->addWidget(textEdits[size_t(i)], i, 1, 1, textColumns);
    }
    grid->setColumnStretch(1, 3);
    return grid;
}

QWidget* PreferencesDialog::outputFrame()
{
    QGroupBox* box = frame(this, "Frame3", "Stream Output String");
    QGridLayout* grid =
        namedRows(box, "p_plab", &Settings::presetLabels, "p_pstring", &Settings::presetStrings, 2);
    m_outputFolder = field(box, "p_vpath", &Settings::outputFolder);
    auto* browse = named<QPushButton>(box, "Command3", QStringLiteral("..."));
    browse->setMaximumWidth(32);
    connect(browse, &QPushButton::clicked, this, &PreferencesDialog::chooseFolder);
    grid->addWidget(label(box, "Label15", "Output Directory"), 5, 0);
    grid->addWidget(m_outputFolder, 5, 1);
    grid->addWidget(browse, 5, 2);
    return box;
}

QWidget* PreferencesDialog::userFrame()
{
    QGroupBox* box = frame(this, "Frame6", "User");
    namedRows(box, "p_ulab", &Settings::userLabels, "p_ucomm", &Settings::userCommands, 1);
    return box;
}

QWidget* PreferencesDialog::mediaFrame()
{
    QGroupBox* box = frame(this, "Frame7", "Media");
    auto* form = new QFormLayout(box);
    form->addRow(label(box, "Label13", "Audio Formats"),
                 field(box, "p_audiolist", &Settings::audioExtensions));
    form->addRow(label(box, "Label12", "Video Formats"),
                 field(box, "p_videolist", &Settings::videoExtensions));
    m_mediaOnly = named<QCheckBox>(box, "p_mediaignore", QStringLiteral("Ignore All Others"));
    form->addRow(m_mediaOnly);
    return box;
}

void PreferencesDialog::chooseFolder()
{
    // An empty result means the user cancelled, and the field is left unchanged. setText re-runs
    // the field's check.
    const QString folder = m_dialogs.folder(QStringLiteral("Please select a folder:"));
    if (!folder.isEmpty())
        m_outputFolder->setText(folder);
}

void PreferencesDialog::markIfUnusable(QLineEdit* edit)
{
    // The key is "s_" plus the object name after its first two characters: "p_port" gives
    // "s_port". When there is no row, the field is never unusable.
    const SettingRow* row = settingRow(QStringLiteral("s_") + edit->objectName().mid(2));
    const bool unusable = row && !isUsable(row->type, edit->text());
    edit->setProperty("unusable", unusable);
    // row is non-null whenever unusable is true, so row->type is read only then.
    edit->setToolTip(unusable ? unusableReason(row->type, edit->text()) : QString());
    edit->style()->unpolish(edit); // the style sheet reads the property anew
    edit->style()->polish(edit);
}

Settings PreferencesDialog::accepted() const
{
    // Starting from m_settings keeps the shown values of members that have no control here.
    Settings s = m_settings;
    for (const auto& [edit, setting] : m_fields)
        s.*setting = edit->text();
    for (const auto& [edits, settings] : m_fiveFields)
        for (size_t i = 0; i < edits.size(); ++i)
            (s.*settings)[i] = edits[i]->text();
    s.language1 = m_language1->currentText();
    s.language2 = m_language2->currentText();
    s.mediaOnly = m_mediaOnly->isChecked();
    s.boxType = m_boxType->currentData().toString();
    // When nothing is selected the entry is -1; otherwise it is the item's data, 0 or 1.
    const int entry = m_startPlay->currentIndex() < 0 ? -1 : m_startPlay->currentData().toInt();
    return Preferences::accepted(s, entry, m_activePreset);
}
