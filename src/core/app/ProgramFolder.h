#pragma once

#include <QString>

// Where this installation keeps its files. The settings folder holds orvane.ini, channels.txt
// and the user's language.ini: the --home option, else ORVANE_HOME, else the program's own folder
// when a file "orvane.portable" stands beside the program (a portable install), else
// $XDG_CONFIG_HOME/orvane (~/.config/orvane). Recordings go by default to the settings folder of a
// portable or --home install, else to the user's videos folder.
struct FolderChoice
{
    QString homeOption;
    QString homeEnvironment;
    QString programFolder;
    QString xdgConfigHome;
    QString userHome;
    QString videosFolder;
};

struct Installation
{
    QString settingsFolder;
    QString outputFolder;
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
