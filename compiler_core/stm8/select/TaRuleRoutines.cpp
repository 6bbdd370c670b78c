// Rule routines shared by many actions: the links whose whole effect is the value their
// propagation hands on (constant lifts, commutations, operand-passing links) emit nothing.
#include "compiler_core/stm8/select/TaRuleRoutines.h"

void Stm8NoCode(void*, void*) {}
