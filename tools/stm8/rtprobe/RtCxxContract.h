// The contracts of the runtime library's C++ support routines (runtime/stm8/cxx/contracts.def):
// C functions, whose arguments go where the C convention puts them and which may change what
// a C function may change.
#pragma once

#include "tools/stm8/rtprobe/RtBench.h"

#include <cstdint>
#include <string>
#include <vector>

struct RtCxxContract {
  std::string name;
  std::string arguments;  // "p", "d" and "f" by the routine's parameters, blank-separated
  // Near, far, then near and far with 24-bit data pointers; 0 for a routine that stops the
  // program.
  int32_t depth[4] = {0, 0, 0, 0};

  // The bench's contract of a call: the C function's registers, memory read and written; the
  // depths by the width of data pointers.
  RtContract Bench(bool wideData) const;
};

// Every routine, in the order of the table; null for a name the table does not hold.
const std::vector<RtCxxContract>& RtCxxContracts();
const RtCxxContract* RtFindCxxContract(const std::string& name);

// The registers a C function may change: A, X, Y, ?b0-?b7 and every flag but the interrupt
// mask.
RtRegisters RtCFunctionScratch();

// Where a call puts the arguments: 16-bit values in X, Y, ?w0-?w3, 24-bit values (function
// addresses in the medium and large code models, data pointers with `wideData`) in ?e0 and
// ?e1 (which take ?w0 and ?w1, ?w2 and ?w3); the rest pushed, the first lowest, big-endian.
// Throws std::logic_error when the values do not match the list.
void RtPlaceArguments(const RtCxxContract& contract, bool far, bool wideData, const std::vector<uint32_t>& values,
                      RtState& in, RtSetup& setup);
