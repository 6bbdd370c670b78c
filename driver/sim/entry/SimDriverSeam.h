// What the driver entry table asks of the simulator driver object. The simulator
// supplies these; until it does, each says loudly that it is missing.
#pragma once

#include <cstdint>

// Creates the one driver object and runs its initialisation; the creation result.
int16_t CreateSimulatorDriver();
// Framework options first, then the simulator's own (-d, -p); the second result.
int16_t SetupSimulatorDriver(int32_t count, const char* const* arguments);
// The driver's command handler of the IDE mode.
void CreateDriverCommandHandler();
void DeleteDriverCommandHandler();
// Session start and end; the end deletes the driver object.
int16_t StartSimulatorSession();
int16_t StopSimulatorSession(bool resultPending);
// The GUI part: the main command handler and its menu.
int StartSimulatorGui();
void ShutDownSimulatorGui();
