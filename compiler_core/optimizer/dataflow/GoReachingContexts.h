// The two ways the reaching-definition scan keeps the definitions of a point: only the last
// full definition and the last possible write, or the whole list since the last full one.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

// Both start with nothing defined for each of `variableCount` variables.
std::unique_ptr<GoReachingDef::Context> GoNewReachingContext(uint32_t variableCount, bool detailed);
