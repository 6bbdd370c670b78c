// The set-break macros of the hardware drivers, as rows of their macro table call them.
// Each reads all its arguments first (a wrong form ends it with -1), refuses a negative
// count or an unknown keyword with -1, and otherwise answers 0 with the new breakpoint's id
// as result, or 0 when none could be set. Clearing is the simulator family's: only ids a
// macro set are cleared.
#pragma once

#include "driver/framework/KernelValue.h"

#include <cstdint>

// (location, count, cond, cond_type, action)
int16_t DbuSetCodeBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
// (location, count, cond, cond_type, access, action)
int16_t DbuSetDataBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
