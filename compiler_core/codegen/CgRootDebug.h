// What a root carries for the debug information and for messages about it: the optimizer's
// debug records of its statement, the variables those records name, and whether the root is
// part of the parameter prologue. The tree factory collects it for the next root; the root
// owns it from then on.
#pragma once

#include <vector>

class CgLocationSet;
class DiStatement;
class DiStep;

struct CgRootDebug {
  std::vector<const DiStep*> records;
  // Not owned: the forest owns every location set.
  std::vector<CgLocationSet*> sets;
  // Set on the parameter copies and the entry the factory makes at the function's start.
  bool prologue = false;

  // The last statement among the records, or null.
  const DiStatement* LastStatement() const;
};
