/*
 * Converts between the stored settings and the preferences dialog. shown blanks the hidden User
 * entries, accepted normalises the dialog's result, and applyTo merges it into the program's
 * settings.
 */
#include "core/settings/Preferences.h"

#include "core/common/LeadingNumber.h"
#include "core/settings/SettingsSchema.h"

#include <cmath>

namespace Preferences {

Settings shown(const Settings& settings)
{
    Settings s = settings;
    for (size_t i = 0; i < s.userLabels.size(); ++i) {
        if (!s.showsUserEntry(i)) {
            s.userLabels[i].clear();
            s.userCommands[i].clear();
        }
    }
    return s;
}

int startPlayEntry(const Settings& settings)
{
    const double entry = std::round(leadingNumber(settings.startPlay));
    // "1" gives 1, while "2" gives -1.
    return entry == 0 || entry == 1 ? int(entry) : -1;
}

Settings accepted(Settings s, int startEntry, int activePreset)
{
    if (startEntry == 0 || startEntry == 1)
        s.startPlay = QString::number(startEntry);
    // The first slot is refilled before empty labels become "-", so an empty first slot gets the
    // default rather than "-".
    if (s.userLabels[0].isEmpty()) {
        s.userLabels[0] = defaultUserLabels()[0];
        s.userCommands[0] = defaultUserCommands()[0];
    }
    if (activePreset >= 0 && activePreset < int(s.presetStrings.size()))
        s.outputString = s.presetStrings[size_t(activePreset)];
    for (QString& label : s.userLabels)
        if (label.isEmpty())
            label = Settings::HiddenUserEntry;
    return s;
}

void applyTo(Settings& current, const Settings& accepted)
{
    // current is overwritten next, so the values to keep are copied first.
    const Settings kept = current;
    current = accepted;
    current.lastPlayed = kept.lastPlayed;
    current.window = kept.window;
    // Each member pointer names one bool that keeps its current value.
    for (bool Settings::*const mark :
         {&Settings::autoSoundtrack, &Settings::saveOnExit, &Settings::showChannelList, &Settings::showGuide,
          &Settings::showStatusBar, &Settings::showMiniControl, &Settings::showMediaControl,
          &Settings::alwaysOnTop})
        current.*mark = kept.*mark;
}

} // namespace Preferences
