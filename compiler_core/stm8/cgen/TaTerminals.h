// The STM8 selection terminals: the numbers of every terminal the labelling of code-generator
// nodes answers (the selection grammar uses the same list), and the labelling itself, which
// splits the generic node kinds by width, signedness, float, memory, constant value, block
// size and the function's optimisation goal.
#pragma once

#include <cstdint>

class BeCvm;
class CgInterface;
class DiSourceRange;

namespace TaTerminal {

enum Number : int32_t {
#define TA_TERMINAL(number, name) k##name = number,
#include "compiler_core/stm8/cgen/TaTerminals.def"
#undef TA_TERMINAL
};

// The terminal of the node, labelling the operand of an in-place update with the terminals of
// a killed tree through `labeller`. A node the STM8 rules have no terminal for is the internal
// error "Unhandled CVM: <kind>"; an object too large to copy and a bit intrinsic on a variable
// address are reported at `context` and refused (CgInterface::Failure).
int32_t Of(BeCvm& node, const DiSourceRange& context, CgInterface& labeller);

}  // namespace TaTerminal
