#pragma once

#include "core/settings/IniFile.h"

// A value of an INI file, "<missing>" when it has none.
inline QString iniValue(const QString& path, const char* section, const char* key)
{
    return IniFile(path).value(QLatin1String(section), QLatin1String(key), QStringLiteral("<missing>"));
}
