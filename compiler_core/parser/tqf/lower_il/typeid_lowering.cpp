/* `typeid` as C sees it: `*(const std::type_info*)p`, where p is the run-time library's answer
   for the object ("__zrn_get_typeid" of its address) or the address of the type's type
   information object. Every kind of type information begins with the library's base part,
   which is what std::type_info describes. */
#include "compiler_core/parser/tqf/lower_il/typeid_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

routine_entry* get_typeid_routine = nullptr;

/* The type information of the object the lvalue designates, from its table. */
expr_node* object_type_info(expr_node* object, statement_entry* statement) {
  if (!is_lvalue(object) || !type_is_polymorphic_class(object->type))
    assertion_failed("lower_typeid:", "operand is not a polymorphic lvalue");
  lower_c99_expr(object, statement);
  expr_node* pointer = nullptr;
  if (is_operation(object, eok_indirect)) {
    pointer = first_operand(object);
    pointer->next = nullptr;
  } else {
    pointer = address_of_lvalue_expr(object);
  }
  if (is_lvalue(pointer)) assertion_failed("lower_typeid:", "the object's address is an lvalue");
  type_entry* info = qualified_type_of(get_typeinfo_class(tik_type_info, nullptr), tq_const, 0);
  type_entry* info_pointer = make_pointer_type(info, true, false);
  return make_runtime_routine_call(crr_name(crr_get_typeid), &get_typeid_routine, info_pointer,
                                   make_generated_cast(pointer, void_pointer_type()));
}

}  // namespace

void lower_typeid(expr_node* node, statement_entry* statement) {
  if (node->kind != enk_typeid) assertion_failed("lower_typeid:", "not a typeid");
  expr_node* object = node->typeid_part.operand;
  expr_node* info =
      object ? object_type_info(object, statement) : typeinfo_address_node(node->typeid_part.type, tik_type_info);
  type_entry* result_pointer = make_pointer_type(node->type, true, false);
  expr_node* result = indirection_of_pointer_expr(make_generated_cast(info, result_pointer));
  copy_expr_node(node, result);
}

void typeid_lowering_reset_unit() { get_typeid_routine = nullptr; }
