/* Overload resolution of calls of overloaded names: every viable routine of the set is ranked
   against the arguments (and the object overloaded member functions are called for), and the
   best one is called; 304 when none fits (1087 when the object's qualifiers refused a member
   function), 308 when several fit equally well. */
#include "compiler_core/parser/tqf/expr/overloaded_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <vector>

namespace {

void report_resolution_failure(int32_t message, symbol_entry* overload_set, const std::vector<call_candidate>& listed,
                               const std::vector<const operand*>& arguments, const source_position& position) {
  if (!note_expr_error()) return;
  open_diag_group_error_with_symbol_at(message, &position, overload_set);
  for (const call_candidate& each : listed) add_diag_group_note_with_symbol(candidate_note, each.symbol);
  add_argument_types_note(arguments);
  close_diag_group();
}

}  // namespace

symbol_entry* resolve_call_with_arguments(symbol_entry* overload_set, const operand* object, operand_list* arguments,
                                          const source_position& position, int32_t no_match, int32_t ambiguity) {
  return resolve_call_among(routines_of_overload_set(overload_set), overload_set, object, arguments, position, no_match,
                            ambiguity);
}

symbol_entry* resolve_call_among(const std::vector<symbol_entry*>& routines, symbol_entry* named, const operand* object,
                                 operand_list* arguments, const source_position& position, int32_t no_match,
                                 int32_t ambiguity, const written_template_args* written_args) {
  std::vector<const operand*> written;
  for (operand_node* node = arguments->head; node; node = node->next) {
    if (node->value.kind == opk_error) return nullptr;
    written.push_back(&node->value);
  }
  std::vector<call_candidate> viable;
  bool object_rejected = false;
  for (symbol_entry* routine : routines) {
    call_candidate each;
    if (viable_call_candidate(routine, object, written, &each, &object_rejected, true, written_args))
      viable.push_back(each);
  }
  if (viable.empty()) {
    int32_t message = object_rejected ? ec_no_matching_function_due_to_selector : no_match;
    // One function alone is named as what cannot be called so.
    uint8_t kind = unwrapped_symbol(named)->kind;
    bool single = routines.size() == 1 && (kind == sk_routine || kind == sk_member_function);
    if (single && (message == ec_no_matching_function || message == ec_no_matching_new_function))
      message = ec_function_does_not_match_arguments;
    report_resolution_failure(message, named, {}, written, position);
    return nullptr;
  }
  std::vector<call_candidate> rivals;
  int32_t best = best_call_candidate(viable, written.size(), &rivals);
  if (best >= 0) return chosen_call_routine(viable[best], written);
  report_resolution_failure(ambiguity, named, rivals, written, position);
  return nullptr;
}
