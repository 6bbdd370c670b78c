// One debugging session of the host with one driver library: load it, bind it to
// the kernel, drive its entries in the order a host calls them, unload it.
#pragma once

#include "tools/qvuehost/HostOptions.h"

// Writes what happens to standard output, one line per step; answers the exit status.
int RunDriverSession(const HostOptions& options);
