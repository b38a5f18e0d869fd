#pragma once

#include "core/settings/Settings.h"

// What the preferences dialog (Preffrm) shows of the settings, and what its OK makes of the
// fields. Nothing is validated: every text is kept as typed. Only the User entries are
// normalised: an empty name hides its entry ("-"), except the first, which falls back to
// shutting the receiver down.
namespace Preferences {

// The settings as the dialog's fields show them: a hidden User entry has an empty name and
// request.
Settings shown(const Settings& settings);

// The entry of the Start Playing list that the setting selects, 0 or 1; -1 for none.
int startPlayEntry(const Settings& settings);

// The settings after OK. startEntry is the selected Start Playing entry (-1 keeps the stored
// value); activePreset is the preset whose menu entry carries the check mark (-1 for none), whose
// string becomes the active output string.
Settings accepted(Settings edited, int startEntry, int activePreset);

// The settings after OK onto those the program holds now: what the dialog edits comes from it;
// what the program itself keeps moving while the dialog is open (the channel played, the window,
// the menus' check marks) stays as it is now.
void applyTo(Settings& current, const Settings& accepted);

} // namespace Preferences
