#pragma once

#include "core/system/ProgramFolder.h"

class BoxTransport;
class ServiceProbe;

// Checks the connection to the receiver of orvane.ini without a window: prints each line of the
// check with what it found and, for a line that failed, what to do. Returns the exit code: 0 when
// every line passed, 1 when one failed, 2 when no receiver is set up (or orvane.ini cannot be read).
int runConnectionCheck(const Installation& installation, BoxTransport& transport, ServiceProbe& probe);
