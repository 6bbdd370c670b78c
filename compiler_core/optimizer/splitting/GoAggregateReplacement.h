// Scalar replacement of aggregates: a local structure or array that the function only reaches
// field by field (or element by element) and copies whole becomes one new variable per part;
// each part access then names its variable and each whole copy becomes one copy per part.
#pragma once

#include "compiler_core/optimizer/ir/GoVar.h"

class GoVarAccessCollector;
class GoVarAccessInfo;

// Replaces the variable when every condition holds; answers whether the statements changed
// (or an earlier replacement of the step rewrote one of the variable's accesses, so the step
// must collect again).
bool GoReplaceAggregate(GoVar::Common& variable, GoVarAccessInfo& info, GoVarAccessCollector& collector);
