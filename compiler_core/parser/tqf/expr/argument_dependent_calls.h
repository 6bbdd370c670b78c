/* Calls whose functions argument-dependent lookup adds to: an unqualified name followed by "("
   that nothing declares, or that ordinary lookup found as non-member functions declared outside
   blocks. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <vector>

/* What the call's name gave, taken from the callee as the name scanner left it. */
struct argument_dependent_call {
  bool applies;
  /* What ordinary lookup found: an overload set or a routine, null for an undeclared name. */
  symbol_entry* ordinary;
  struct identifier_entry* identifier;
};
argument_dependent_call argument_dependent_call_of(const operand* callee);

/* Defines the class template instances among the types recorded for argument-dependent lookup,
   so that their bases and friends are known to it (not in GNU C++ mode, which looks at the
   instances as they are). */
void define_associated_instances(const std::vector<type_entry*>& types);

/* The candidate routines of the call: those ordinary lookup found, then those
   argument-dependent lookup finds for the arguments, each once. Member functions found among
   friends are not candidates of a call without an object. */
std::vector<symbol_entry*> argument_dependent_call_candidates(const argument_dependent_call& call,
                                                              const operand_list* arguments);
