// The register description a grammar's register file gives: resource masks per register, and
// per pair of classes how many registers of one a value of the other can occupy and which class
// holds the registers both share.
#pragma once

#include "tools/selgen/SelGrammar.h"

#include <vector>

namespace selgen {

struct RegisterDescription {
  uint32_t maskWords = 1;
  std::vector<std::vector<uint32_t>> masks;  // per register
  std::vector<int16_t> blocking;             // [occupied class][value class], row-major
  std::vector<int16_t> meet;                 // classes x classes, -1 none
};

// Throws GrammarError for a register whose halves are not its parts, or for two classes that
// share registers no class holds exactly.
RegisterDescription DescribeRegisters(const Grammar& grammar);

}  // namespace selgen
