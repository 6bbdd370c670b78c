// The simulator settings window's place in a session: set up with peripheral simulation at
// session start (the options it shows and the menu command that opens it), shut down with
// the peripheral menu at the session's end.
#pragma once

#include <cstdint>

class DbuSimConfigOwner;

void SimConfigSetup(int32_t commandId, DbuSimConfigOwner& owner);
void SimConfigShutdown();
// The options the window shows; null outside a session with peripheral simulation.
DbuSimConfigOwner* SimConfigOwner();
