// The code-tree queries over the code generator's own nodes.
#pragma once

class CgCvm;

bool EctCvmTreesEqual(const CgCvm* a, const CgCvm* b);
