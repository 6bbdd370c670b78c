/* Constructor calls. A class without virtual bases is built by its constructor's
   complete-object variant whether the object is complete or a member; base-class
   initializations, zeroing before construction and constructors the compiler must define
   stop until they are lowered. */
#include "compiler_core/parser/tqf/lower_il/constructor_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* Constructor record flag: the object is zeroed before the constructor runs. */
constexpr uint8_t ctor_zero_first = 0x04;
constexpr uint8_t member_initializer = 2;

}  // namespace

expr_node* add_constructor_call(dynamic_init* record, expr_node* this_pointer, expr_node* source_argument,
                                copy_source_descr* source, insert_location* location) {
  if (record->kind != dik_constructor) assertion_failed("add_constructor_call:", "bad kind");
  if (is_lvalue(this_pointer) || !is_pointer_type(this_pointer->type))
    assertion_failed("add_constructor_call:", "this is not a pointer rvalue");
  routine_entry* constructor = record->constructor.constructor;
  if (!constructor) assertion_failed("add_constructor_call:", "no constructor");
  if (record->payload_flags & ctor_zero_first) not_built_yet("add_constructor_call: zeroing before construction");
  if (source && source->constructor_initializer && source->constructor_initializer->kind != member_initializer)
    not_built_yet("add_constructor_call: base class initializations");
  if ((constructor->flags[3] & routine_compiler_declared) && !constructor->body_region)
    not_built_yet("add_constructor_call: constructors the compiler defines");
  routine_entry* variant = get_ctor_dtor_variant(constructor, rvk_complete_object, false);
  expr_node* arguments = record->constructor.arguments;
  record->constructor.arguments = nullptr;
  if (source_argument) {
    source_argument->next = arguments;
    arguments = source_argument;
  }
  this_pointer->next = arguments;
  expr_node* call = make_routine_call(variant, this_pointer, false, nullptr);
  lower_c99_full_expr(call);
  insert_positioned_expr_statement(call, location);
  return call;
}
