/* Operand makers: constants and literals, operands made from expression nodes, names of
   variables and routines with the checks that naming them carries, and the operands of names
   not yet resolved. */
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/references.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

operand_adapter_hook_table operand_adapter_hooks;
const char* runtime_prefix = "";

namespace {

/* Built once per translation unit, in the file-scope region. */
struct cached_operand_constants {
  constant_entry* nan;
  constant_entry* infinity;
  constant_entry* imaginary_unit;
};
cached_operand_constants cached;

constexpr uint8_t float_kind_float = 0;
constexpr uint8_t int_kind_int = 9;
/* A variable's flag byte 0 bits naming a library object that MISRA C's errno rule watches. */
constexpr uint8_t variable_flags_library_object = 0x30;

symbol_entry* symbol_through_projections(symbol_entry* symbol) {
  if (symbol->kind == sk_projection) return symbol->value.projection->projected;
  if (symbol->kind == sk_namespace_projection) return symbol->value.projected;
  return symbol;
}

void range_from_curr_token(operand* result) { set_operand_range_to_curr_token(result); }

constant_entry* cached_float_constant(constant_entry** slot, int (*make)(pa_float_image*, int)) {
  if (!*slot) {
    constant_entry* constant = alloc_file_scope_constant(ck_float);
    constant->type = cached_float_type(float_kind_float);
    make(&constant->floating, float_kind_float);
    *slot = constant;
  }
  return *slot;
}

void float_from_integer_exactly(int64_t value, pa_float_image* image) {
  int error = 0;
  pa_float_from_integer(float_kind_float, uint32_t(value), uint32_t(uint64_t(value) >> 32), image, &error);
  if (error) assertion_failed("make_imaginary_unit_operand:", "inexact value");
}

struct misra_name_rule {
  int32_t rule;
  int32_t message;
  const char* names[5];
};

/* In table order; a name appears in one row only. */
constexpr misra_name_rule misra_routine_name_rules[] = {
    {97, ec_misra_locale, {"setlocale"}},
    {98, ec_misra_setjmp_longjmp, {"setjmp", "longjmp"}},
    {101, ec_misra_atof_etc, {"atof", "atoi", "atol"}},
    {102, ec_misra_abort_etc, {"abort", "exit", "getenv", "system"}},
    {94, ec_misra_dynamic_memory, {"malloc", "calloc", "realloc", "free"}},
};

void check_misra_routine_name(const char* name, const source_position& position) {
  if (!name) return;
  for (const misra_name_rule& rule : misra_routine_name_rules)
    for (const char* listed : rule.names)
      if (listed && std::strcmp(name, listed) == 0) {
        diag_at_if_enabled(ds_discretionary_error, rule.message, rule.rule, &position);
        return;
      }
  if (has_runtime_prefix(name, "errno_addr")) diag_at_if_enabled(ds_discretionary_error, ec_misra_errno, 95, &position);
}

void check_errno_variable(variable_entry* variable) {
  if ((variable->flags[0] & variable_flags_library_object) != variable_flags_library_object) return;
  const char* name = variable->header.name;
  if (name && (std::strcmp(name, "errno") == 0 || std::strcmp(name, "__zrn_Errno") == 0))
    diag_at_if_enabled(ds_discretionary_error, ec_misra_errno, 95, &curr_token.start);
}

void set_range_on_node(operand* result, const source_position& start, const source_position& end) {
  result->start_position = start;
  result->end_position = end;
  set_node_range_from_operand(expr_of_operand(result), result);
}

}  // namespace

void make_constant_operand(constant_entry* constant, operand* result) {
  if (type_is_error(constant->type)) {
    make_error_operand(result);
    return;
  }
  init_operand(opk_constant, result);
  copy_constant_record(constant, &result->value.constant);
  if ((!expr_stack || expr_stack->kind != ectx_preprocessor) && constant->kind == ck_string) {
    type_entry* before = result->value.constant.type;
    installed_hook(operand_adapter_hooks.check_temporary_constant, "pa_check_temporary_constant")(&result->value.constant);
    type_entry* after = result->value.constant.type;
    if (after != before) {
      if (!f_identical_types(after, before, 0)) assertion_failed("make_constant_operand:", "adapter changed the type");
      constant->type = after;
    }
  }
  result->type = result->value.constant.type;
  result->value_class = vc_rvalue;
  range_from_curr_token(result);
}

void make_string_literal_operand(constant_entry* constant, operand* result) {
  if (!expr_stack || expr_stack->kind != ectx_preprocessor)
    installed_hook(operand_adapter_hooks.enter_string_literal, "pa_enter_string_literal_symbol")(constant);
  make_constant_operand(constant, result);
  if (result->kind == opk_error) return;
  result->source_flags |= src_string_literal;
  result->value_class = vc_lvalue;
}

void make_integer_constant_operand(operand* result, uint64_t value) {
  init_operand(opk_constant, result);
  integer_constant_of_kind(&result->value.constant, value, int_kind_int);
  result->type = result->value.constant.type;
  result->value_class = vc_rvalue;
  range_from_curr_token(result);
}

void make_nan_operand(operand* result) { make_constant_operand(cached_float_constant(&cached.nan, pa_float_nan), result); }

void make_infinity_operand(operand* result) {
  make_constant_operand(cached_float_constant(&cached.infinity, pa_float_plus_infinity), result);
}

void make_imaginary_unit_operand(operand* result) {
  if (!cached.imaginary_unit) {
    bool imaginary = c99_mode && !type_language.gnu_c_mode;
    constant_entry* constant = alloc_file_scope_constant(imaginary ? ck_imaginary : ck_complex);
    if (imaginary) {
      constant->type = cached_imaginary_type(float_kind_float);
      float_from_integer_exactly(1, &constant->floating);
    } else {
      constant->type = cached_complex_type(float_kind_float);
      constant->complex = static_cast<complex_constant_value*>(alloc_file_scope_il(sizeof(complex_constant_value)));
      float_from_integer_exactly(0, &constant->complex->real);
      float_from_integer_exactly(1, &constant->complex->imaginary);
    }
    cached.imaginary_unit = constant;
  }
  make_constant_operand(cached.imaginary_unit, result);
}

void make_enumerator_operand(symbol_entry* symbol, operand* result) {
  if (symbol->kind != sk_constant) assertion_failed("make_enumerator_operand:", "not a constant symbol");
  constant_entry copy;
  std::memset(&copy, 0, sizeof copy);
  copy_constant_record(symbol->value.constant, &copy);
  copy.flags_a &= uint8_t(~0x20);
  clear_constant_links(&copy);
  if (is_reference_type(copy.type)) {
    make_lvalue_operand_from_expr(make_indirection_expr(make_unshared_constant_node(duplicate_constant(&copy))), result);
    return;
  }
  make_constant_operand(&copy, result);
}

void make_operand_from_expr(expr_node* node, operand* result) {
  if (node->kind == enk_error) {
    make_error_operand(result);
    return;
  }
  init_operand(opk_expression, result);
  result->type = node->type;
  result->value_class = vc_rvalue;
  result->value.expr = node;
  if (node->range.start.seq != 0) {
    result->start_position = node->range.start;
    result->end_position = node->range.end;
  } else {
    range_from_curr_token(result);
  }
}

void make_operand_dependent_constant(operand* value) {
  if (value->kind != opk_expression) return;
  operand copy = *value;
  constant_entry constant = {};
  make_template_param_constant(value->value.expr, value->type, &constant);
  make_constant_operand(&constant, value);
  copy_operand_context(value, &copy);
}

void set_value_class_from_type(operand* result) {
  result->value_class = type_is_routine(result->type) ? vc_function : vc_lvalue;
}

void make_lvalue_operand_from_expr(expr_node* node, operand* result) {
  if (node->kind != enk_error && !is_lvalue(node))
    assertion_failed("make_lvalue_operand_from_expr:", "node is not an lvalue");
  make_operand_from_expr(node, result);
  if (result->kind != opk_error) set_value_class_from_type(result);
}

void make_operand_from_expr_by_lvalue(expr_node* node, operand* result) {
  if (is_lvalue(node)) make_lvalue_operand_from_expr(node, result);
  else make_operand_from_expr(node, result);
}

void report_error_operand(int32_t msg, operand* result) {
  report_expr_error(msg, &curr_token.diagnostic);
  make_error_operand(result);
}

void attach_written_template_args(const id_locator& locator, operand* result) {
  // The arguments written for the templates wait for the call that chooses among them.
  if (!(locator.byte & gsf_template_args)) return;
  result->template_args = function_template_id_args(locator);
  result->source_flags |= src_template_args;
}

void make_overload_set_operand(symbol_entry* symbol, id_locator* locator, operand* result) {
  init_operand(opk_overload_set, result);
  result->value_class = vc_function;
  result->type = cached_unknown_type();
  result->designated_symbol = symbol;
  range_from_curr_token(result);
  result->designator_position = result->start_position;
  if (!locator) return;
  attach_written_template_args(*locator, result);
  result->designator_position = locator->position;
  if (locator->name_flags & gnf_qualified) result->state_flags |= sf_qualified_name;
}

void make_unresolved_name_operand(symbol_entry* symbol, pending_symbol_ref* refs, const source_position& position,
                                  operand* result) {
  init_operand(opk_unresolved_name, result);
  result->type = cached_unknown_type();
  result->designated_symbol = symbol;
  result->pending_refs = refs;
  result->pending_refs_tail = refs;
  while (result->pending_refs_tail && result->pending_refs_tail->next_in_operand)
    result->pending_refs_tail = result->pending_refs_tail->next_in_operand;
  result->designator_position = position;
}

void make_member_operand(symbol_entry* symbol, bool qualified, pending_symbol_ref* refs, operand* result) {
  symbol_entry* member = symbol_through_projections(symbol);
  bool field = member->kind == sk_field;
  if (!field && member->kind != sk_member_function) assertion_failed("make_member_operand:", "not a member");
  init_operand(opk_member, result);
  result->value_class = field ? vc_rvalue : vc_function;
  result->type = field ? static_cast<field_entry*>(member->value.field)->type : member->value.routine->type;
  if (qualified) result->state_flags |= sf_qualified_name;
  result->designated_symbol = symbol;
  range_from_curr_token(result);
  result->pending_refs = refs;
  result->pending_refs_tail = refs;
}

void make_variable_operand(variable_entry* variable, const source_position& start, const source_position& end,
                           operand* result, pending_symbol_ref* refs) {
  bool plain_void = type_is_void(variable->type) && no_qualifiers(cumulative_type_qualifiers(variable->type, false));
  if ((cplusplus_mode() || strict_mode) && plain_void) {
    make_operand_from_expr(make_variable_node(variable), result);
  } else {
    check_errno_variable(variable);
    make_lvalue_operand_from_expr(make_variable_lvalue_node(variable), result);
    result->pending_refs = refs;
    result->pending_refs_tail = refs;
    if (cplusplus_mode() && is_reference_type(variable->type)) add_reference_indirection(result);
  }
  set_range_on_node(result, start, end);
}

namespace {

/* The program's `main`: the routine of that name in the global namespace. */
bool routine_is_main(const routine_entry* routine) {
  const char* name = routine->header.name;
  return name && std::strcmp(name, "main") == 0 && routine->header.parent_scope == il_header.file_scope &&
         !f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
}

}  // namespace

void make_function_designator_operand(symbol_entry* symbol, bool qualified, const source_position& start,
                                      const source_position& end, pending_symbol_ref* refs, operand* result) {
  symbol_entry* target = symbol_through_projections(symbol);
  if (target->kind != sk_routine && target->kind != sk_member_function)
    assertion_failed("make_function_designator_operand:", "sym not function");
  routine_entry* routine = target->value.routine;
  if (cplusplus_mode() && !type_language.gnu_cplusplus_mode && expr_stack && expr_stack->marks_use &&
      routine_is_main(routine))
    report_expr_error(ec_bad_use_of_main, &start);
  expr_node* node = make_routine_node(routine);
  if (node->kind != enk_error && !is_lvalue(node))
    assertion_failed("make_function_designator_operand:", "routine node is not an lvalue");
  make_operand_from_expr(node, result);
  if (result->kind != opk_error) set_value_class_from_type(result);
  if (qualified) result->state_flags |= sf_qualified_name;
  set_range_on_node(result, start, end);
  result->pending_refs = refs;
  result->pending_refs_tail = refs;
  if (expr_stack && expr_stack->marks_use) mark_routine_used(routine, !expr_stack->use_marking_deferred);
  check_misra_routine_name(routine->header.name, start);
}

bool has_runtime_prefix(const char* name, const char* suffix) {
  if (!name || !suffix) return false;
  size_t prefix_length = std::strlen(runtime_prefix);
  const char* rest;
  if (prefix_length && std::strncmp(name, runtime_prefix, prefix_length) == 0) rest = name + prefix_length;
  else if (std::strncmp(name, "__taabi_", 8) == 0) rest = name + 8;
  else return false;
  return std::strncmp(rest, suffix, std::strlen(suffix)) == 0;
}

void register_operand_maker_variables() { f_register_trans_unit_variable(&cached, sizeof cached, 0); }
