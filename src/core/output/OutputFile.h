#pragma once

#include <QString>

// The temporary file the player's stream output writes into, in the output folder.
inline QString temporaryOutputPath(const QString& s_vpath)
{
    return s_vpath + QStringLiteral("/zotmpout.out");
}

// One attempt to give the temporary output file its final name. A relative final name is
// placed in the output folder. True when no temporary file is left.
bool moveTemporaryOutput(const QString& s_vpath, const QString& finalPath);
