// The breakpoints the set-break macros made: only these can be cleared by macro, and none
// of them is saved with the settings.
#pragma once

#include <cstdint>

namespace Dbp {

void RecordMacroBreakpoint(int32_t id);
// Deletes the breakpoint a macro set with this id, after the dispatch when one is running;
// an id no macro set is ignored.
void ClearMacroBreakpoint(int32_t id);
// Clears every macro-set breakpoint, smallest id first.
void ClearAllMacroBreakpoints();

}  // namespace Dbp
