// Sub-variables: a structure that stays whole (a parameter, an object whose address escapes,
// one copied in ways the replacement refuses) but whose fields are accessed apart gets one
// variable per such field, living in the structure's memory, so that the data flow follows
// each field on its own. A field whose accesses come to overlap others, or a sub-variable
// left with one access outside every loop, goes back to the structure.
#pragma once

#include "compiler_core/optimizer/ir/GoVar.h"

class GoVarAccessCollector;
class GoVarAccessInfo;

// The refinement step's decision for one variable whose accesses the intervals describe:
// replacement of an aggregate, sub-variables of a structure, or the dissolving of a lone
// sub-variable. Answers whether the step must collect again.
bool GoSplitVariable(GoVar::Common& variable, GoVarAccessInfo& info, GoVarAccessCollector& collector);
