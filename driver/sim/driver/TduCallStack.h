// The debugger kernel's call stack as text, one line per frame, innermost first: the
// frame's PC, its function with argument values or the nearest symbol, and its source
// position.
#pragma once

#include "driver/sim/driver/TduDriverServices.h"

#include <string>
#include <vector>

// Empty when there are no frames.
std::string TduCallStackText(const std::vector<TduCallFrame>& frames);
