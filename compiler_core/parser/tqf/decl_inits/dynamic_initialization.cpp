/* Dynamic initializations: objects whose value is computed or copied at run time. In C only
   automatic objects have them; C++ objects of namespace scope join the unit's list of start-up
   initializations, and local statics their routine's list of first-pass initializations. */
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/default_arguments.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {


/* A const object that a constructor initializes is written by it at run time in any memory
   model; the target's rules are for values copied into const objects (one that only registers
   its destructor is not written at all). */
bool constructed_by_constructor(type_entry* type) {
  type_entry* object = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!is_class_kind(object->kind) || !object->header.symbol) return false;
  class_symbol_supplement* info = object->header.symbol->word2.class_info;
  return info && info->constructor;
}

/* A const object of static storage written at run time by something other than a constructor
   must be allowed by the memory model and by the memory its type places it in; the target then
   checks the declaration again, now dynamically initialized, when it has seen the variable. */
void check_const_object_dynamic_init(variable_entry* variable, const source_position& position) {
  uint8_t memory = 0;
  if (!pa_const_dynamic_init_allowed()) {
    diag_at(ds_error, ec_zrn_const_pod_dynamic_init, &position);
  } else if (pa_type_memory_attribute(variable->type, &memory) && !pa_dynamic_init_allowed_in_memory(memory)) {
    diag_with_string_at(ds_error, ec_zrn_dynamic_init_in_nonwritable_memory, &position,
                        pa_memory_attribute_keyword(memory));
  } else if (variable->back_end_symbol) {
    pa_check_variable_declaration(variable, true);
  }
}

}  // namespace

dynamic_init* make_constant_dynamic_init(uint8_t kind, constant_entry* constant) {
  dynamic_init* record = alloc_dynamic_init(kind);
  record->constant = constant;
  return record;
}

void gen_dynamic_initialization(dynamic_init* record, const source_position& position, const source_range* ranges,
                                statement_entry** out_statement, variable_entry* variable) {
  if (out_statement) *out_statement = nullptr;
  bool is_static = has_static_storage(variable);
  bool in_body = inside_function_body();
  if (!cplusplus_mode() && !in_body) assertion_failed("gen_dynamic_initialization:", "C object at file scope");
  if (!cplusplus_mode() && is_static) assertion_failed("gen_dynamic_initialization:", "C static object");
  if (in_body) {
    warn_if_unreachable(ec_initialization_not_reachable, position);
    if (stmt_stack_depth() < 0) diag_internal_error("gen_dynamic_initialization: bad stmt stack depth");
  }
  if (!in_body) {
    // C++ objects of namespace scope are initialized at start-up, in declaration order.
    if (!in_file_scope_memory(variable) || !in_file_scope_memory(record))
      diag_internal_error("gen_dynamic_initialization: file-scope object outside the file-scope region");
    variable->init_kind = vik_dynamic;
    variable->initializer = record;
    if (template_decl_scope_depth == -1) add_dynamic_init_to_file_scope(record);
  } else if (is_static) {
    // A C++ local static is initialized when control first passes its declaration.
    if (!in_file_scope_memory(variable) || in_file_scope_memory(record))
      diag_internal_error("gen_dynamic_initialization: local static in the wrong region");
    if (in_statement_expression()) diag_at(ds_error, ec_dyn_local_static_in_statement_expr, &position);
    make_local_static_variable_init(variable, current_function_scope(), 2, nullptr, record);
  } else {
    variable->init_kind = vik_dynamic;
    variable->initializer = record;
  }
  bool writes_object = record->kind != dik_none;
  if (is_static && writes_object && type_is_const_qualified(variable->type) && !constructed_by_constructor(variable->type))
    check_const_object_dynamic_init(variable, position);
  record->variable = variable;
  bind_lifetime_and_add_destruction(record, is_static && in_body, false);
  // A condition's variable is initialized where the condition is evaluated.
  bool in_condition = in_body && scope_stack[scope_depth].kind == sk_condition;
  if (in_condition) record->flags[2] |= dif2_in_condition;
  if (in_body && !in_condition) {
    // The initialization happens where the declaration stands among the block's statements
    // (a local static's the first time control passes it).
    statement_entry* statement =
        add_statement_of_kind(stmk_lowered_init, ranges ? ranges->start : variable->header.position);
    statement->end_position = variable->range ? variable->range->end : position;
    statement->part_a = record;
    record->statement = statement;
    add_initialization_descr(statement, variable, 0);
    if (out_statement) *out_statement = statement;
  }
  variable->flags[2] |= vf2_dynamically_initialized;
}

bool constant_has_dynamic_part(constant_entry* constant) {
  if (constant->kind == ck_dynamic_init) return !(constant->init->flags[2] & dif2_address_fixup_only);
  if (constant->kind != ck_aggregate) return false;
  for (constant_entry* element = constant->aggregate.first; element; element = element->next)
    if (constant_has_dynamic_part(element)) return true;
  return false;
}

dynamic_init* make_constructor_dynamic_init(routine_entry* constructor, bool first_argument_supplied) {
  dynamic_init* record = alloc_dynamic_init(dik_constructor);
  record->constructor.constructor = constructor;
  if (first_argument_supplied) record->flags[2] |= dif2_first_argument_supplied;
  attach_default_arguments(record);
  return record;
}

void attach_default_arguments(dynamic_init* record) {
  routine_entry* constructor = record->constructor.constructor;
  param_type_entry* first = f_skip_typerefs(constructor->type)->routine.supplement->param_types;
  if (first && (record->flags[2] & dif2_first_argument_supplied)) first = first->next;
  if (!first) return;
  bool in_template = template_decl_scope_depth != -1;
  // Inside an expression (a new-expression's default construction) the defaults' temporaries
  // are the expression's own and end with it.
  if (curr_object_lifetime && curr_object_lifetime->kind == olk_expr_temporary) {
    record->constructor.arguments = copy_default_arg_expr_list(constructor, first, in_template);
    return;
  }
  object_lifetime* lifetime = push_object_lifetime(0, nullptr, olk_expr_temporary);
  // An object declared without an initializer has no expression around its construction: the
  // defaults are evaluated there, so their temporaries' destructions are registered with it.
  expr_stack_entry entry;
  bool own_context = !expr_stack;
  if (own_context) push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  record->constructor.arguments = copy_default_arg_expr_list(constructor, first, in_template);
  if (own_context) pop_expr_stack_entry();
  if (is_useless_object_lifetime(lifetime)) mark_object_lifetime_as_useless(lifetime);
  else bind_object_lifetime(lifetime, iek_dynamic_init, record);
  pop_object_lifetime();
}

void make_repeated_dynamic_init_constant(dynamic_init* element_init, type_entry* element_type, type_entry* array_type,
                                         dynamic_init* holder, uint64_t count) {
  constant_entry* element = alloc_constant(ck_dynamic_init);
  element->type = element_type;
  element->init = element_init;
  constant_entry* repeat = alloc_constant(ck_init_repeat);
  repeat->type = element_type;
  repeat->repeat.element = element;
  repeat->repeat.count = count;
  constant_entry* aggregate = alloc_constant(ck_aggregate);
  aggregate->type = array_type;
  aggregate->aggregate.first = repeat;
  aggregate->aggregate.last = repeat;
  holder->constant = aggregate;
}

bool has_static_storage(const variable_entry* variable) {
  return variable->storage_kind == 0 || variable->storage_kind == 1 || variable->storage_kind == 3;
}
