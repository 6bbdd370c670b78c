// The named symbols of the linked program with their final values, as the executable's symbol
// table and the map file list them: every object's local symbols (file names included) in
// input order, then the globals in the order they were first seen, the range symbols the
// linker defined among them.
#pragma once

#include "tools/stm8link/Layout.h"
#include "tools/stm8link/Program.h"

#include <string>
#include <vector>

namespace stm8link {

struct FinalSymbol {
  std::string name;
  uint32_t value = 0;
  uint32_t size = 0;
  uint8_t binding = kStbLocal;
  uint8_t type = kSttNotype;
  int32_t outputSection = kNoOutput;  // an index into the layout's sections
  bool absolute = false;              // else undefined when there is no output section
  const ObjectFile* object = nullptr; // where it is defined; none for the linker's own
};

std::vector<FinalSymbol> FinalSymbols(const Program& program);

}  // namespace stm8link
