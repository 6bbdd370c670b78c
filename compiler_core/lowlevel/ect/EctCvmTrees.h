// The code-tree queries over the code generator's own nodes; the code generator answers them
// (compiler_core/codegen/CgCvmTreeQueries.cpp).
#pragma once

class CgCvm;

bool EctCvmTreesEqual(const CgCvm* a, const CgCvm* b);
