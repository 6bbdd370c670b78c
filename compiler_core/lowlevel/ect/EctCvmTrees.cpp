// The code-tree queries over the code generator's nodes: waiting for the node accessors.
#include "compiler_core/lowlevel/ect/EctCvmTrees.h"

#include "compiler_core/diag/FatalGeneralError.h"

bool EctCvmTreesEqual(const CgCvm*, const CgCvm*) { FatalGeneralError("EctCvmTreesEqual: not built yet"); }
