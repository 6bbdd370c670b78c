// The constants the code generator's tree views and the tree factory share; the node views and
// the factory derive from it.
#pragma once

#include <cstdint>

class BeCvmConstants {};

// Kinds 35 to 38 are the comparisons: their value is a truth, never a value of their operands'
// width.
inline bool BeIsCompareKind(int32_t kind) { return kind >= 35 && kind <= 38; }

// The kinds of a function as the optimizer's output describes it.
class BeFunctionKind {
 public:
  enum Kind : int32_t {
    kPlainFunction = 0,
    // The main part of a function split at a thunk call.
    kThunkFunction = 1,
    // A function entered other than by a call (main, interrupt and task functions).
    kSpecialEntryFunction = 2,
    // The continuation after a thunk call, which receives the call's result as parameter 0.
    kContinuationFunction = 3,
  };
};
