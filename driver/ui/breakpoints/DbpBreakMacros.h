// The set-break macros of the simulator family, as rows of the driver's macro table call
// them. Each reads all its arguments first (a wrong form ends it with -1), refuses a
// negative count or an unknown keyword with -1, and otherwise answers 0 with the new
// breakpoint's id as result, or 0 when none could be set.
#pragma once

#include "driver/framework/KernelValue.h"

#include <cstdint>

namespace Dbp {

// (location, count, cond, cond_type, action)
int16_t SetCodeBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
// (location, count, cond, cond_type, access, action)
int16_t SetDataBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
// (location, message, msg_type, condition, cond_type)
int16_t SetLogBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
// (location, access, action)
int16_t SetSimBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
// (location, access)
int16_t SetDataLogBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
// (location)
int16_t SetTraceStartBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
int16_t SetTraceStopBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);
// (id): -1 for id 0; an id no macro set changes nothing.
int16_t ClearBreakMacro(int32_t count, KernelValue* arguments, KernelValue* result);

}  // namespace Dbp
