/* Call nodes: the operation that calls a routine through a function expression with its
   argument nodes, typed by the routine type's call result, and the operand made from it. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* `function` has routine, pointer-to-routine or pointer-to-member type; `arguments` are its
   argument nodes linked in order (an object's node first for a member function). A class
   result a destructor must end is the temporary the call builds (its destructor looked up at
   `position`). */
expr_node* make_call_node(type_entry* routine_type, expr_node* function, expr_node* arguments, bool member_pointer_form,
                          uint8_t call_flags, const source_position& position);
/* The call node over `function` with its range, and the operand of its result; `word_flags`
   go to the call's flag word; `member_pointer_form` makes a call through a pointer to member
   the "->*" form (its object argument a pointer). */
void make_call_operand_from_node(expr_node* function, type_entry* routine_type, expr_node* arguments,
                                 const source_position& start, const source_position& end, operand* result,
                                 uint32_t word_flags = 0, bool member_pointer_form = false);
/* The call of a prepared function operand (a pointer to routine); an error function operand
   gives an error result. */
void make_call_operand(operand* function, expr_node* arguments, const source_position& start,
                       const source_position& end, operand* result);
