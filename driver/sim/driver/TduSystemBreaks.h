// The names of the simulator's standard breakpoint categories, registered while a session
// runs.
#pragma once

#include <string>
#include <vector>

void RegisterStdBreakpointCategory(const std::string& name);
void UnregisterStdBreakpointCategories();
const std::vector<std::string>& StdBreakpointCategories();
