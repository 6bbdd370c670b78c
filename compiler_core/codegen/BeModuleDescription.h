// The module description the back end receives at the start of a module: what the output
// generator is told about the module, and the two facts function generation reads of it.
#pragma once

#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"

#include <cstdint>

class BeModuleDescription : public OgModuleDescription {
 public:
  // Whether a dynamic-initialisation function gets the entry label "?dyninit".
  uint8_t dynamicInitEntryLabel = 0;
  // Whether every dynamic-initialisation function is a rewritten static initialisation.
  uint8_t rewriteDynamicInit = 0;
  // The optimizer's debug records of the module, or none.
  const DiDebugStuff* debugStuff = nullptr;
  const DiDebugStuff* DebugStuff() const override { return debugStuff; }
  // The segment parts find a statement's function through the records' block maps.
  const DiBlockMaps* DebugModel() const override { return debugStuff ? &debugStuff->BlockMaps() : nullptr; }
};
