// Showing a code location in the IDE's disassembly and source windows, for the trace,
// timeline and log windows. A caller tries the source first and shows the disassembly
// with the flag set when there is no source to show. Outside the IDE there is no text
// editor: the source operations report false and change nothing.
#pragma once

#include "driver/framework/DbuEditorInterface.h"
#include "driver/framework/DkLocation.h"

// The IDE navigates as a side effect of expanding its navigation variable.
void NavigateDisassembly(const DkLocation& location, bool flag);
void UnshowDisassemblyNavigation();

// Shows the source at the location's first source range with a position; without one
// the source navigation mark goes, and the answer is false.
bool NavigateToSource(const DkLocation& location);
