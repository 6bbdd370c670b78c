// The variable table's refinement step, which every data-flow computation repeats until it
// changes nothing: the accesses of all statements collected, every variable given its use
// summary and, at the medium level and above, aggregates replaced by their parts.
#pragma once

class GoFunction;
class GoMakerBase;

struct GoRefinementStep {
  // The statements changed: the step must run again on them.
  bool changed = false;
  // No pointer conversion made the type-based alias answers unsafe.
  bool typeSafe = true;
};

// `high`: the high level, at which the address uses of arrays only their own pointers reach
// are dropped.
GoRefinementStep GoRefineVariables(GoFunction& function, GoMakerBase& maker, bool mediumOrHigher, bool high);
