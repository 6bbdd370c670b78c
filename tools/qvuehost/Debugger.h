// The command-line debugger: downloads a program through a driver's entries, resets the
// target and runs it by commands from a script or standard input.
#pragma once

#include "tools/qvuehost/HostOptions.h"

// The exit status: 0 when every run reached its stop, 1 when one did not or a command
// was refused, 2 when the program or the driver cannot be used.
int RunDebugger(const HostOptions& options);
