/* The arguments of a call, scanned as a list and then walked along the called routine's
   parameters (see call_argument_state.h); an overloaded call's arguments are scanned before
   the routine is known. */
#include "compiler_core/parser/tqf/expr/call_argument_state.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

// The list is taken from the front, so arguments meet the parameters in written order; an empty
// list goes straight to the finish, which still checks the counts.
expr_node* process_arguments(operand_list* arguments, call_argument_state* state) {
  operand argument;
  while (take_first_operand(&argument, arguments)) process_call_argument(&argument, state);
  return finish_call_arguments(state);
}

}  // namespace

operand_list scan_call_argument_list(type_entry* routine_type, routine_entry* routine,
                                     const source_position& call_position) {
  // This state serves only to find the first parameter and is dropped on return; nothing is
  // converted here, so the caller may still choose another routine before the list is processed.
  call_argument_state state;
  start_call_argument_processing(routine_type, routine, call_position, &state);
  // Without a prototype the scan gets null, even when an old-style definition makes the parameters
  // known.
  return scan_expression_list(tok_rparen, true, false, state.prototyped ? state.current_param : nullptr);
}

expr_node* scan_call_arguments(type_entry* routine_type, routine_entry* routine, const source_position& call_position) {
  operand_list list = scan_call_argument_list(routine_type, routine, call_position);
  return process_scanned_call_arguments(&list, routine_type, routine, call_position);
}

expr_node* process_scanned_call_arguments(operand_list* arguments, type_entry* routine_type, routine_entry* routine,
                                          const source_position& call_position) {
  // The walk starts afresh from the first parameter of the routine finally chosen; a null
  // `routine_type` is accepted, and the arguments are then taken unconverted.
  call_argument_state state;
  start_call_argument_processing(routine_type, routine, call_position, &state);
  return process_arguments(arguments, &state);
}
