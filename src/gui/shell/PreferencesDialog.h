#pragma once

#include "core/settings/Settings.h"
#include "core/texts/WindowTexts.h"

#include <QDialog>
#include <array>
#include <vector>

class Dialogs;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

// The preferences dialog (Preffrm): the settings as fields, OK (Command1) and Cancel (Command2).
// It edits a copy; the caller takes accepted() when the dialog was accepted. A field holding
// something the program cannot use (a port that is no port) is marked, but kept as typed.
class PreferencesDialog final : public QDialog
{
    Q_OBJECT
public:
    struct Setup
    {
        const Settings& settings;
        int activePreset; // the preset whose menu entry carries the check mark
        Dialogs& dialogs;
        QString title;
        Translations texts;
    };

    explicit PreferencesDialog(const Setup& setup, QWidget* parent = nullptr);

    // The settings with the fields' values, normalised as OK makes them.
    Settings accepted() const;

private:
    using Five = std::array<QLineEdit*, 5>;

    QWidget* connectionFrame();
    QWidget* soundtrackFrame();
    QWidget* generalFrame();
    QWidget* miscellaneousFrame();
    QWidget* outputFrame();
    QWidget* userFrame();
    QWidget* mediaFrame();
    QLineEdit* field(QWidget* parent, const char* name, QString Settings::*setting);
    Five fiveFields(QWidget* parent, const char* name, Settings::Five Settings::*settings, bool fixedFont);
    // Five rows of a name and its text (an output preset, a User entry).
    QGridLayout* namedRows(QWidget* box, const char* nameField, Settings::Five Settings::*names,
                           const char* textField, Settings::Five Settings::*texts, int textColumns);
    void chooseFolder(); // Command3
    void markIfUnusable(QLineEdit* field);

    Settings m_settings; // what the dialog opened with, fields aside
    int m_activePreset;
    Dialogs& m_dialogs;
    std::vector<std::pair<QLineEdit*, QString Settings::*>> m_fields;
    std::vector<std::pair<Five, Settings::Five Settings::*>> m_fiveFields;
    QComboBox* m_language1;              // p_lang1
    QComboBox* m_language2;              // p_lang2
    QComboBox* m_startPlay;              // p_startplay
    QComboBox* m_boxType;                // p_boxtype
    QLineEdit* m_outputFolder = nullptr; // p_vpath
    QCheckBox* m_mediaOnly;              // p_mediaignore
};
