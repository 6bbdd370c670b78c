// Framework operations that belong to parts of the driver not built yet. Their
// bodies say so loudly instead of pretending; each goes when its part lands.
#pragma once

#include <cstdint>

// Stops the target through the kernel and waits until it stopped.
bool StopTargetSynchronously(int timeoutMs);
