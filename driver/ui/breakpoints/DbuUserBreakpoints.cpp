// The user-breakpoint store belongs to the breakpoint subsystem, which does not exist yet;
// until it does, a driver that reaches it is told so instead of losing breakpoints quietly.
#include "driver/ui/breakpoints/DbuUserBreakpoints.h"

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void NotBuiltYet(const char* routine) { throw std::logic_error(std::string(routine) + ": not built yet"); }

}  // namespace

void Breakpoints2Load() { NotBuiltYet("Breakpoints2Load"); }
void Breakpoints2Save() { NotBuiltYet("Breakpoints2Save"); }
void BreakpointsAfterLoad() { NotBuiltYet("BreakpointsAfterLoad"); }
