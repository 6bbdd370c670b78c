// The library-wide state of a hardware driver library: its one driver object, created on
// the first request, and the faces that are current between DriverInit and DriverStop.
// Each library defines DpCreateDriverObject with its own driver.
#pragma once

#include "driver/hardware/plugin/DpLowLevelDriver.h"
#include "driver/hardware/plugin/DpPlugin.h"

// The library's driver object, new; defined once per driver library.
DpPlugin* DpCreateDriverObject();

// Creates the driver object when there is none; its DpPlugin face.
DpPlugin* GetDriverPlugin();
// Destroys the driver object and clears every current face with it.
void DestroyDriverPlugin();
DpLowLevelDriver* CurrentLowLevelDriver();
void SetCurrentLowLevelDriver(DpLowLevelDriver* driver);
DpKernelPlugin* CurrentKernelPlugin();
void SetCurrentKernelPlugin(DpKernelPlugin* plugin);
DpIDEPlugin* CurrentIDEPlugin();
void SetCurrentIDEPlugin(DpIDEPlugin* plugin);
