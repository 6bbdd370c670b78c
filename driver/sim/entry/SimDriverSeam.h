// What the driver entry table asks of the driver library behind it: the one driver object
// and the library-level steps around it (creation, the driver's own options, session start
// and end, the memory-model check, the option queries, the GUI part).
#pragma once

#include <cstdint>

class TduDriver;

// Creates the one driver object and runs its initialisation; the creation result.
int16_t CreateSimulatorDriver();
// The driver object, or null before DriverInit and after the session end.
TduDriver* SimulatorDriver();
// Framework options first, then the simulator's own (-d, -p); the second result.
int16_t SetupSimulatorDriver(int32_t count, const char* const* arguments);
// The driver's command handler of the IDE mode.
void CreateDriverCommandHandler();
void DeleteDriverCommandHandler();
// Session start and end; the end deletes the driver object.
int16_t StartSimulatorSession();
int16_t StopSimulatorSession(bool resultPending);
// The application's code and data models: 0, or a warning and -1.
int16_t CheckSimulatorMemoryModels();
// Option queries and switches of the host ("ShowCC", ...): 0, or -1 for an unknown name.
int16_t SetSimulatorOption(const char* name, char* buffer);
// The GUI part: the main command handler and its menu.
int StartSimulatorGui();
void ShutDownSimulatorGui();
