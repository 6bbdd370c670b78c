// A run from a stop over the breakpoint list, as the hardware drivers make it: the
// software breakpoints at the program counter are taken out, one step executes the
// instruction there, every breakpoint is placed, and the target continues.
#pragma once

#include "driver/hardware/breakpoints/TdBreakpointList.h"

#include <string>
#include <vector>

namespace TdGdiApi {
class GdiWrapper;
}

// 0 when the target runs; 2 when the step stopped it for another reason than the step
// (the caller evaluates that stop); -1 or -2 when a step of the sequence failed.
// `warnings` receives the texts of failures the run goes on after.
int16_t TdRunFromStop(TdGdiApi::GdiWrapper& wrapper, TdBreakpointList& list, std::vector<std::string>& warnings);
