#pragma once

#include "core/system/ProgramFolder.h"

class BoxTransport;

// Downloads the channel list without a window, for schedules and scripts: prints each step and
// the number of channels, and returns the exit code: 0 when the list was replaced, 2 when the
// receiver does not answer, 3 when no receiver is set up, the download failed, the receiver's
// answer was no channel list or the file could not be written (the previous list then stays as it
// was).
int runChannelUpdate(const Installation& installation, bool everything, BoxTransport& transport);
