// What the hardware family's breakpoints share outside their classes: the category set a
// driver makes by type, the session flag that kernel event 7 sets (breakpoints are placed
// only after it), the ids of the breakpoints hit at the last stop, the saved breakpoints
// under "Debug"/"Breakpoints", and the short display form of a location.
#pragma once

#include "driver/framework/DkUle.h"

#include <cstdint>
#include <string>
#include <vector>

class BfUserBreakCategoryProvider;

// Types 0 code, 1 simple code, 2 data, 3 immediate, 4 log, 5 trace start, 6 trace stop;
// a counts for the size capability (types 0, 2, 4), b for the data read/write one.
bool CreateDbuCategory(int32_t type, int32_t a, int32_t b);
bool DestroyDbuCategory(int32_t type);
// At driver unload: every category's breakpoints, then the categories.
void DestroyAllDbuCategories();
// Takes every breakpoint of the category out of target and kernel and destroys it; one
// whose breaks the target keeps goes all the same: its destructor leaves no registration
// calling it.
void DbuDropBreakpoints(BfUserBreakCategoryProvider& category);

bool DbuBreakpointsSave();
bool DbuBreakpointsLoad();

bool IsSessionStarted();
void RecordDbuHitId(int32_t id);
void CopyDbuHitIds(std::vector<int32_t>& ids);
// Rearms every enabled breakpoint of the family; one message box when any fails.
void ReinstallDbuBreakpoints();

// "main.c:7.3" for a source location (file name without its folder); any other its text.
std::string LocationDisplayText(const DkUle& location);
std::string LocationDisplayText(const std::string& text);
