/* The question every operator scanner of C++ asks before it builds the built-in operation:
   whether the operator may denote a call of an operator function, and whether it does. Only
   operands of class type (or of enumeration type when enumerations overload operators) can
   select an operator function; for every other operand the built-in operator applies at once. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* An error operand, an operand of the error type, of class, struct, union or template
   parameter type, of enumeration type while enumerations overload operators, or of a type
   that depends on template parameters while a template is being declared or instantiated. */
bool operand_may_overload(const operand* value);

/* Whether any operator function of this opname kind has been declared, in any scope. */
bool operator_function_declared(uint8_t opname);

/* How the scanner asks (the operator-function kind is the opname kind of the operator). */
struct operator_overloading_request {
  uint8_t opname;
  bool unary;
  /* Only member operator functions are looked for. */
  bool member_only;
  /* The built-in operator is one of the candidates. */
  bool try_builtin;
  /* When nothing matches, the scanner builds the built-in operation and reports its own
     errors; otherwise the no-match error is reported here. */
  bool builtin_fallback;
};

/* Answers whether the operation has been handled: the result is then the call of the chosen
   operator function or an error operand, its range the operator's. False tells the scanner to
   build the built-in operation on the operands. `second` is null for a unary operator. */
bool check_for_operator_overloading(const operator_overloading_request& request, operand* first, operand* second,
                                    const source_position& position, operand* result);

/* Message 349 for an operator no operator function matches, with the operand types. */
void report_no_matching_operator(uint8_t opname, bool unary, const operand* first, const operand* second,
                                 const source_position& position);

/* The common case of the binary scanners: in C++, when either operand may overload, asks with
   the opname kind of `token`, built-in candidates and fallback. */
bool binary_operator_overloaded(uint16_t token, operand* left, operand* right, const source_position& position,
                                operand* result);
