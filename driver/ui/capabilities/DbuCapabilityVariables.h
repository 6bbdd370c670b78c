// The capability variables a driver sets to say what its target can do while it runs
// ("$LIVE_READ_SUPPORTED$", "$LIVE_MEMORY_SUPPORTED$", "$RESET_WHILE_EXECUTING_SUPPORTED$").
// The host reads them through its argument-variable expansion, as it reads "$PROJ_DIR$".
#pragma once

#include <string>

// Sets `variable` (written with its dollar signs) to `value`; a variable never set is not
// expanded.
void SetCapabilityValue(const std::string& variable, int value);
