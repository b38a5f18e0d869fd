#pragma once

#include <QString>
#include <QStringList>

// Where this installation keeps its files. The settings folder holds orvane.ini, channels.txt
// and the user's language.ini: the --home option, else ORVANE_HOME, else the program's own folder
// when a file "orvane.portable" stands beside the program (a portable install), else
// $XDG_CONFIG_HOME/orvane (~/.config/orvane). Recordings go by default to the settings folder of a
// portable or --home install, else to the user's videos folder.
//
// The language file is the settings folder's language.ini; without one, the installed file of
// the user's language (<data>/languages/<code>/language.ini, "de" for a German desktop), so that a
// fresh install speaks the desktop's language where it ships one and English otherwise.
struct FolderChoice
{
    QString homeOption;
    QString homeEnvironment;
    QString programFolder;
    QString xdgConfigHome;
    QString userHome;
    QString videosFolder;
    QString dataFolder;      // the installed share/orvane
    QStringList uiLanguages; // the desktop's languages in order of preference ("de-DE", "en")
};

struct Installation
{
    QString settingsFolder;
    QString outputFolder;
    QString languageFile;
};

Installation resolveInstallation(const FolderChoice& choice);

// Paths inside the settings folder.
struct ProgramFiles
{
    QString folder;
    QString ini() const { return folder + QStringLiteral("/orvane.ini"); }
    QString language() const { return folder + QStringLiteral("/language.ini"); }
    QString channels() const { return folder + QStringLiteral("/channels.txt"); }
};
