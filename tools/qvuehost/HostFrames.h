// The call stack of the stopped program, found from the call-frame table: each frame's
// place, stack pointer and CFA, and what is known of the caller's registers.
#pragma once

#include "platform/kernel/DwarfFrames.h"
#include "tools/qvuehost/HostValues.h"

#include <functional>
#include <string>
#include <vector>

namespace qvuehost {

// The frames from the innermost outwards; the walk ends at a frame for which
// `outermost` holds (main), where the table says nothing, or where the stack does not
// go on (then `why` says so).
std::vector<FrameState> UnwindFrames(FrameState innermost, const platform::kernel::CallFrameTable& table,
                                     const RegisterColumns& columns, const MemoryReader& memory,
                                     const std::function<bool(const FrameState&)>& outermost, std::string& why);

}  // namespace qvuehost
