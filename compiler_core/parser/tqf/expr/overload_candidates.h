/* Ranking the routines of an overload set against a call's arguments: each viable routine gets
   a match level per argument (0 exact, including the lvalue, array and qualification
   adjustments; 1 promotion; 2 conversion; 4 passed to the ellipsis), a member function also one
   for the object it is called for, and the routine no worse for every argument and better for
   one is the best. Class arguments and parameters match objects of their own class exactly;
   where a user-defined or derived-to-base conversion could apply, the argument matches at the
   user-defined level (3), below every standard conversion, and a candidate chosen or tied
   through such a match stops loudly, since the conversion itself is not made yet. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <vector>

struct argument_match {
  uint8_t level;
  bool to_bool;
  /* A pointer or reference to a more qualified type than the argument's. */
  bool adds_qualification;
};

struct call_candidate {
  symbol_entry* symbol;
  /* The object's match first for a member function called for an object. */
  std::vector<argument_match> matches;
};

/* How the argument reaches a parameter of the type; level 6 when it cannot. */
argument_match match_call_argument(const operand* argument, type_entry* parameter_type);

/* The candidate for the routine or member function `symbol` (`object` the object a member
   function is called for, else null), or false when it cannot take these arguments; then
   `object_rejected`, when given, is set if the object's qualifiers were what it refused. */
bool viable_call_candidate(symbol_entry* symbol, const operand* object, const std::vector<const operand*>& arguments,
                           call_candidate* result, bool* object_rejected = nullptr);

/* The candidates of the overload set or single routine `symbol`, in declaration order. */
std::vector<symbol_entry*> routines_of_overload_set(symbol_entry* symbol);

/* The index of the best viable candidate, or -1 when several are best; `rivals` then gets
   them, the first that looked best at their head. Stops loudly when the best (or a rival)
   needs a class conversion. */
int32_t best_call_candidate(const std::vector<call_candidate>& viable, std::vector<call_candidate>* rivals);

/* Every argument (and the object) matches its parameter exactly. */
bool matches_exactly(const call_candidate& candidate);

/* Note 739 with the argument types. */
void add_argument_types_note(const std::vector<const operand*>& arguments);
