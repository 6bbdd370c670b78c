// The simulator settings window's place in a session: set up with peripheral simulation at
// session start (the options it shows and the factory whose menu command opens it), shut
// down with the peripheral menu at the session's end.
#pragma once

#include <cstdint>

class DbuSimConfigOwner;
class IfPersistentDockWndFactory;

inline constexpr char kSimConfigWindowKind[] = "PSP_SIM_CONFIG";

void SimConfigSetup(int32_t commandId, DbuSimConfigOwner& owner);
void SimConfigShutdown();
// The options the window shows; null outside a session with peripheral simulation.
DbuSimConfigOwner* SimConfigOwner();
// The factory of the settings window; null outside such a session.
IfPersistentDockWndFactory* SimConfigFactory();
