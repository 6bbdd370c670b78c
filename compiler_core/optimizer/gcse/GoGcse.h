// Global common-subexpression elimination of one function in phase 3: equal expressions
// anywhere in the function share one temporary, stored where it dominates its uses and out of
// loops where that is allowed; the target's CSE controller decides which uses are worth it.
#pragma once

class GoFunction;

class GoGcse {
public:
  // The whole pass; answers whether the IR changed.
  static bool Run(GoFunction& function);
};

// What the target's controller may call back while a run is in progress; nothing otherwise.
void GoGcseUndoRejected();
