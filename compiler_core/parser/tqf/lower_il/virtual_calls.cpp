/* Virtual calls. The object's table pointer points at the first function entry, so the entry
   of slot n is `vptr[n]`: an integer holding the function's address, converted back to a
   pointer to the function's type. */
#include "compiler_core/parser/tqf/lower_il/virtual_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

}  // namespace

expr_node* vtable_entry_of_object(expr_node* object, int32_t slot) {
  expr_node* vptr = rvalue_of(make_vptr_field_lvalue(object));
  vptr->next = make_sized_int_constant(uint64_t(slot), ik_int);
  expr_node* entry = make_operator_node(eok_pointer_add, vptr->type, vptr);
  return rvalue_of(indirection_of_pointer_expr(entry));
}

void lower_virtual_call(expr_node* call) {
  if (!is_operation(call, eok_call)) assertion_failed("lower_virtual_call:", "not a call");
  expr_node* callee = first_operand(call);
  if (callee->kind != enk_routine) assertion_failed("lower_virtual_call:", "callee is not a routine");
  routine_entry* routine = callee->routine;
  if (routine->virtual_index < 0) assertion_failed("lower_virtual_call:", "routine has no table slot");
  expr_node* object_pointer = callee->next;
  if (!object_pointer || !is_pointer_type(object_pointer->type))
    assertion_failed("lower_virtual_call:", "no object pointer");
  // The object pointer serves twice: to find the table and as `this`.
  bool copied = false;
  expr_node* again = make_reusable_copy(object_pointer, false, &copied);
  expr_node* saved = nullptr;
  if (copied) {
    saved = make_wrapping_expr_node(object_pointer);
    copy_expr_node(object_pointer, copy_expr_tree(again, 0));
  }
  expr_node* entry = vtable_entry_of_object(indirection_of_pointer_expr(again), routine->virtual_index);
  type_entry* pointer = is_pointer_type(callee->type) ? callee->type : make_pointer_type(callee->type, true, false);
  expr_node* function = make_generated_cast(entry, pointer);
  copy_expr_node(callee, function);
  call->operation.flag_word &= ~eow_virtual_call;
  if (!saved) return;
  expr_node* inner = make_wrapping_expr_node(call);
  saved->next = inner;
  reinit_as_operation(call, eok_comma, inner->type, false, saved);
}
