// Framework operations that belong to parts of the driver not built yet. Their
// bodies say so loudly instead of pretending; each goes when its part lands.
#pragma once

#include <cstdint>

// Builds the zone table from the kernel at session start; 0 on success.
int16_t BindZones();
// Forgets the zone table.
void ClearZoneTable();
// Stops the target through the kernel and waits until it stopped.
bool StopTargetSynchronously(int timeoutMs);
