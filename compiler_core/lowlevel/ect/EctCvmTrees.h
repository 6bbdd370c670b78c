// The code-tree queries over the code generator's own nodes. The node accessors they need are
// not built yet, so each entry stops loudly until the queries can be bound to them.
#pragma once

class CgCvm;

bool EctCvmTreesEqual(const CgCvm* a, const CgCvm* b);
