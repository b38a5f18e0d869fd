#pragma once

#include "core/settings/Settings.h"

#include <QObject>
#include <functional>

// The one place the program's settings live while it runs. Everyone reads the value; whoever
// changes a setting does so through update(), and everyone who shows one hears of it.
class SettingsModel final : public QObject
{
    Q_OBJECT
public:
    explicit SettingsModel(Settings initial = {}, QObject* parent = nullptr);

    const Settings& value() const { return m_value; }
    // Applies change to the settings; changed() follows when it changed anything.
    void update(const std::function<void(Settings&)>& change);
    void replace(const Settings& settings)
    {
        update([&settings](Settings& s) { s = settings; });
    }

Q_SIGNALS:
    void changed(const Settings& settings);

private:
    Settings m_value;
};
