// At the high level: a local array whose address goes only into local pointers that serve for
// nothing but reaching it (holding its address or a copy of another such pointer, being
// compared, and loads through them that name the array) no longer counts as having an escaping
// address.
#pragma once

#include "compiler_core/optimizer/ir/GoVar.h"

class GoVarAccessCollector;
class GoVarAccessInfo;

// Drops the array's recorded address uses when every one goes into such a pointer.
void GoResolvePointerTargets(const GoVar::Common& array, GoVarAccessInfo& info, GoVarAccessCollector& collector);
