#pragma once

#include "settings/cInifile.h"

// A value of an INI file, "<missing>" when it has none.
inline QString iniValue(const QString& path, const char* section, const char* key)
{
    cInifile ini;
    ini.setPath(path);
    ini.setSection(QLatin1String(section));
    ini.setKey(QLatin1String(key));
    ini.setDefault(QStringLiteral("<missing>"));
    return ini.Value();
}
