#pragma once

#include <QString>

// The folder that holds orvane.ini, language.ini and channels.txt: the --home option, else
// ORVANE_HOME, else the program's own folder when it is writable (a portable install), else
// $XDG_CONFIG_HOME/orvane (default ~/.config/orvane).
struct ProgramFolderChoice
{
    QString homeOption;
    QString homeEnvironment;
    QString programFolder;
    QString xdgConfigHome;
    QString userHome;
};

QString resolveProgramFolder(const ProgramFolderChoice& choice);

// Paths inside the program's folder.
struct ProgramFiles
{
    QString folder;
    QString ini() const { return folder + QStringLiteral("/orvane.ini"); }
    QString language() const { return folder + QStringLiteral("/language.ini"); }
    QString channels() const { return folder + QStringLiteral("/channels.txt"); }
};
