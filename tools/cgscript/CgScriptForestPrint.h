// cgscript's printing of a function's forest: trees, blocks, dominators, loops, layout,
// liveness, live ranges, and the rewriter's derivation of each tree in goal mode.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

class CgCvmForest;
class CgLabelCvm;

struct CgScriptNames {
  // The script's name of a label root and of a location number ("#N" for one it did not name).
  std::function<std::string(const CgLabelCvm&)> label;
  std::function<std::string(uint32_t)> location;
};

void PrintTrees(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out);
void PrintBlocks(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out);
void PrintDominators(CgCvmForest& forest, std::ostream& out);
void PrintLoops(CgCvmForest& forest, std::ostream& out);
void PrintLayout(CgCvmForest& forest, std::ostream& out);
void PrintLiveness(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out);
// Every variable's live range and the variables it meets, every root's points; the live-range
// pass must have run.
void PrintRanges(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out);
void PrintDerivations(CgCvmForest& forest, std::ostream& out);
