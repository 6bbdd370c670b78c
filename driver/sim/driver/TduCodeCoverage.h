// Code coverage as the simulator keeps it: the shared code-coverage store, created
// disabled, which the run loop feeds with every executed instruction.
#pragma once

#include "driver/ui/coverage/DbuCodeCoverage.h"

class TduCodeCoverage final : public DbuCodeCoverage {
public:
  TduCodeCoverage() : DbuCodeCoverage(false) {}
  int Init() { return 0; }
};
