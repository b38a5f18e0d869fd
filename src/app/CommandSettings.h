#pragma once

#include "core/settings/Settings.h"
#include "core/system/ProgramFolder.h"

#include <cstdio>
#include <optional>

// One line on the terminal, at once.
void printLine(std::FILE* stream, const QString& text);

// The settings of a command that runs without a window. Empty, with the reason printed, when there
// is no receiver to talk to: no orvane.ini yet (a first start asks for the receiver's address
// before anything is contacted), or one that cannot be read.
std::optional<Settings> commandSettings(const Installation& installation);
