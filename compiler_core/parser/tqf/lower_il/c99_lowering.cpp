/* The C99 pass over the scopes of one IL region: variables and their initializers, the names of
   types and routines, nested scopes, the static initializations of blocks and, for a routine,
   its body. Each construct the back end does not know goes to the step that rewrites it; the
   steps not built yet stop loudly when such a construct is met, and a unit without them passes
   through unchanged. */
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/aggregate_inits.h"
#include "compiler_core/parser/tqf/lower_il/cleanup_attribute_calls.h"
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/member_pointer_lowering.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

// Rewrites the IL of one region in place, by a recursive walk down its scope tree.
// lower_c99_region sets up the shared state (the running flag, the current context, the current
// routine scope and the current region) and starts the walk at the region's top scope.
// lower_c99_scope handles a scope's own entities, then its nested scopes, and for a function body
// the statements after both. Initializers found on the way end in lower_c99_constant, which
// recurses through aggregates. Types of variable length are only registered during the walk and
// rewritten once the file scope is finished.
bool c99_lowering_running = false;

namespace {

/* A constant initializer as the back end takes it: designated aggregates in order, complex
   values as structures. */
void lower_constant_initializer(constant_entry* constant, variable_entry* variable) {
  normalize_aggregate_for_variable(constant, variable);
  lower_c99_constant(constant);
}

/* An external variable that this unit defines (or, when tentative definitions are defined, one
   defined tentatively) and that has no initializer. */
bool defined_here_without_value(const variable_entry* variable) {
  if (variable->init_kind != vik_none) return false;
  if (variable->storage_kind == lsk_external_definition) return true;
  // A plain declaration fails the flag test, so it stays without a value: with the setting on,
  // `int n;` at file scope counts, `extern int n;` does not.
  return variable->storage_kind == lsk_external_declaration && lowering_settings.define_tentative_definitions &&
         (variable->flags[1] & vf1_tentative_definition);
}

// Null and types without a variable length are ignored, so callers hand over any type untested.
void register_vla_type(type_entry* type) {
  if (type_language.vla_enabled && type && type_contains_vla(type)) register_vla_types(type);
}

void lower_c99_variable(variable_entry* variable) {
  position_of position(variable->header.position);
  fix_backslash_names(&variable->header);
  // A variable's other initializer kinds stay: its dynamic initialization is lowered with its
  // declaration statement, and vik_zero defines it without a value.
  if (variable->init_kind == vik_constant && variable->initializer)
    lower_constant_initializer(static_cast<constant_entry*>(variable->initializer), variable);
  // Only a variable still at vik_none gets here, so an initializer lowered just above is never
  // replaced by zero.
  if (lowering_settings.explicit_init_of_externals && defined_here_without_value(variable))
    variable->init_kind = vik_zero;
  register_vla_type(variable->type);
}

// The field list is read for structs and unions alone, because class_type describes no other kind
// of type.
void fix_field_names(type_entry* type) {
  if (type->kind != tk_struct && type->kind != tk_union) return;
  for (field_entry* field = type->class_type.fields; field; field = field->next) fix_backslash_names(&field->header);
}

// The initializer comes from the record but is normalized against the variable the record names. A
// vik_zero record, or one of a kind above vik_local_static, stops the pass.
void lower_c99_local_static_init(local_static_init_entry* init) {
  if (init->init_kind == vik_constant && init->initializer)
    lower_constant_initializer(static_cast<constant_entry*>(init->initializer), init->variable);
  else if (init->init_kind > vik_local_static || init->init_kind == vik_zero)
    assertion_failed("lower_c99_initializer:", "bad init kind");
}

}  // namespace

bool c99_lowering_needed() { return front_end_error_count == 0; }

void lower_c99_region(int32_t region) {
  il_scope* scope = il_header.region_scope[region];
  if (!scope) assertion_failed("lower_c99_region:", "region without a scope");
  il_scope* saved_routine = lowering_routine_scope;
  int32_t saved_region = curr_il_region;
  c99_lowering_running = true;
  // The context stack starts empty, so the contexts pushed for this region do not link to those of
  // whatever was being lowered before.
  curr_context = nullptr;
  lowering_routine_scope = nullptr;
  set_current_il_region(region);
  lowering_context context;
  bool routine_body = scope->kind == sk_function_body;
  if (routine_body) push_lowering_context(&context, scope, nullptr);
  lower_c99_scope(scope);
  // These two steps follow the walk of the whole file scope, nested scopes included.
  if (scope->kind == sk_file) {
    declare_c99_arithmetic_typedefs();
    lower_static_init_routines();
  }
  if (routine_body) pop_lowering_context();
  lowering_routine_scope = saved_routine;
  c99_lowering_running = false;
  set_current_il_region(saved_region);
}

// Accepts file, function body and block scopes only; callers must keep prototype scopes away, as
// the loop over nested scopes does.
void lower_c99_scope(il_scope* scope) {
  if (scope->kind != sk_function_body && scope->kind != sk_file && scope->kind != sk_block)
    assertion_failed("lower_c99_scope:", "bad scope kind");
  lowering_context context;
  push_lowering_context(&context, scope, nullptr);
  // The mark is tested by the loop over nested scopes, which skips a scope already lowered, so its
  // contents are not rewritten twice.
  mark_lowered(scope);
  // Only a function body changes the routine scope. Within a body f, a nested block still sees f,
  // and leaving f puts back the value found on entry, null when coming from the file scope.
  il_scope* saved_routine = lowering_routine_scope;
  if (scope->kind == sk_function_body) {
    lowering_routine_scope = scope;
    for (variable_entry* parameter = scope->parameters; parameter; parameter = parameter->next)
      lower_c99_variable(parameter);
  }
  for (variable_entry* variable = scope->variables; variable; variable = variable->next) lower_c99_variable(variable);
  for (variable_entry* variable = scope->auto_variables; variable; variable = variable->next)
    lower_c99_variable(variable);
  for (type_entry* type = scope->types; type; type = type->next) {
    fix_backslash_names(&type->header);
    fix_field_names(type);
    if (type->kind == tk_typeref && type->header.name) register_vla_type(type->typeref.referenced_type);
  }
  for (routine_entry* routine = scope->routines; routine; routine = routine->next) {
    fix_backslash_names(&routine->header);
    register_vla_type(routine->type);
  }
  // A prototype's scope holds only the tags its parameters declared: nothing there is lowered.
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next)
    if (nested->kind != sk_prototype && !is_lowered(nested)) lower_c99_scope(nested);
  for (local_static_init_entry* init = scope->local_static_inits; init; init = init->next)
    lower_c99_local_static_init(init);
  if (scope->kind == sk_function_body) {
    // The calls are inserted while the body is still unlowered; the pending initializations go in
    // after the statement walk, which therefore does not visit them.
    if (!cplusplus_mode()) insert_cleanup_attribute_calls(scope);
    lower_c99_statement(scope->statement);
    if (scope->statement) insert_pending_init_statements(scope->statement);
    if (type_language.vla_enabled) lower_routine_vla_variables(scope);
  } else if (scope->kind == sk_file && type_language.vla_enabled) {
    // By now the walk of this scope and its nested scopes has registered their types, so the
    // rewrite comes last.
    rewrite_vla_types();
  }
  lowering_routine_scope = saved_routine;
  pop_lowering_context();
}

// Changes the constant in place, so whatever points to it needs no update. Kinds without a case,
// such as plain integers, pass unchanged.
void lower_c99_constant(constant_entry* constant) {
  switch (constant->kind) {
    case ck_complex: lower_complex_constant(constant); return;
    // The stored number is kept and only the kind changes: 2.0i becomes the floating constant 2.0.
    case ck_imaginary: constant->kind = ck_float; return;
    case ck_address:
      // These addresses need no rewriting; an address of another kind stops the pass.
      switch (constant->address.address_kind) {
        case ak_routine:
        case ak_variable:
        case ak_constant:
        case ak_function_name:
        case ak_label: return;
        default: assertion_failed("lower_c99_constant:", "Bad c99 address const kind");
      }
    case ck_aggregate:
      for (constant_entry* element = constant->aggregate.first; element; element = element->next)
        lower_c99_constant(element);
      return;
    case ck_init_repeat:
      // The element is held once whatever the repeat count, so one call covers every repetition.
      if (constant->repeat.element) lower_c99_constant(constant->repeat.element);
      return;
    case ck_ptr_to_member:
      if (!cplusplus_mode()) assertion_failed("lower_c99_constant:", "Invalid C99 constant");
      lower_member_pointer_constant(constant);
      return;
    case ck_dynamic_init:
    // These kinds are refused at any depth, since aggregate elements and repeated elements come
    // through here too.
    case ck_pooled_aggregate:
    case ck_template_param: assertion_failed("lower_c99_constant:", "Invalid C99 constant");
    default:
      if (constant->kind > last_constant_kind) assertion_failed("lower_c99_constant:", "Invalid C99 constant");
      return;
  }
}

void c99_lowering_init_check() { curr_source_position = null_source_position; }

void lower_c99_init_for_compilation() {
  c99_lowering_running = false;
  // The pointer is global and would otherwise still refer to a statement of the earlier
  // compilation.
  c99_current_statement = nullptr;
}
