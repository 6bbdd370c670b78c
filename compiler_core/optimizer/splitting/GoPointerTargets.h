// At the high level: a local array whose address goes only into local pointers that serve for
// nothing but reaching it (holding its address or a copy of another such pointer, being
// compared, and accesses through them that name the array or the memory behind them) no longer
// counts as having an escaping address; the memory behind those pointers is tied to it.
#pragma once

#include "compiler_core/optimizer/ir/GoVar.h"

class GoVarAccessCollector;
class GoVarAccessInfo;
class GoVarTab;

// Drops the array's recorded address uses when every one goes into such a pointer.
void GoResolvePointerTargets(const GoVar::Common& array, GoVarAccessInfo& info, GoVarAccessCollector& collector);
// Forgets every tie: each refinement step decides them afresh from the statements it sees.
void GoUntiePointerMemory(GoVarTab& table);
