// The module's inter-jump optimisation of one group of graphs, as the target installs it.
#pragma once

#include "compiler_core/lowlevel/EbkHandlerInterface.h"

class EbkGraph;
struct EbkGraphGroup;

class EbkGraphsJumpOptimizeHandler : public EbkHandlerInterface {
public:
  // Removes jumps to the next node and sizes every branch, call and table of the group;
  // answers whether it ran.
  virtual bool InterJump(EbkGraphGroup& group);
  // Whether the graph needs its jump information collected again before sizing.
  virtual bool NeedsNewJumpInfo(EbkGraph&) { return false; }
};
