#pragma once

#include "app/ProgramFolder.h"

class Pinger;
class UrlFetcher;

// Downloads the channel list without a window, for schedules and scripts: prints each step
// and the number of channels, and returns the exit code (0 when the list was replaced).
int runChannelUpdate(const ProgramFiles& files, bool everything, UrlFetcher& fetcher, Pinger& pinger);
