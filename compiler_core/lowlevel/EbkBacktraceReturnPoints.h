// The resolution of backtrace return points that the module driver runs for each group of
// graphs before output.
#pragma once

#include <vector>

class EbkGraph;

void ResolveBacktraceReturnPoints(const std::vector<EbkGraph*>& group);
