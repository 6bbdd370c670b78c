/* Compound literals "(type){ ... }": an unnamed object of the type initialized by the braced
   list, read by the initializer module. A literal outside any function, or in an initializer
   of static storage, is static; with a constant value it becomes an anonymous static variable
   (in the GNU modes the constant itself). Otherwise the operand refers to the temporary the
   initialization makes. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/braced_primaries.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* A complete object type, or an array whose elements are complete (its bound comes from the
   list). */
bool literal_type_acceptable(type_entry* type) {
  if (type_is_array_without_bound(type)) return !type_is_incomplete(array_element_type(type));
  return !type_is_incomplete(type) && !type_is_routine(type) && !type_is_void(type);
}

/* The context and type checks; a refused type becomes the error type. */
type_entry* checked_literal_type(type_entry* type, uint8_t context, const source_position& position) {
  if (type_is_error(type)) return type;
  if (context == ectx_integral_constant) {
    report_expr_error(ec_bad_integral_compound_literal, &position);
    return cached_error_type();
  }
  if (type_language.vla_enabled && type_contains_vla(type)) {
    report_expr_error(ec_vla_not_allowed, &position);
    return cached_error_type();
  }
  if (!literal_type_acceptable(type)) {
    if (expr_errors_not_suppressed(ds_error, ec_bad_compound_literal_type, &position))
      diag_with_type_at(ds_error, ec_bad_compound_literal_type, &position, type);
    return cached_error_type();
  }
  if (gnu_mode_on() && !c99_mode && front_end_settings.report_gnu_extensions)
    diag_at(ds_warning, ec_compound_literal_is_nonstandard, &position);
  return type;
}

/* The braced list, read with the scope-related context of the enclosing expression passed on
   to the expressions inside it. */
dynamic_init* scan_literal_initializer(type_entry** type, bool static_storage) {
  uint8_t saved_inheritance = 0;
  if (expr_stack) {
    saved_inheritance = expr_stack->full_inheritance;
    expr_stack->full_inheritance = 1;
  }
  dynamic_init* record = installed_hook(braced_primary_services.scan_compound_literal_initializer,
                                        "scan_compound_literal_initializer")(type, static_storage);
  if (expr_stack) expr_stack->full_inheritance = saved_inheritance;
  return record;
}

}  // namespace

void scan_compound_literal(const source_position& start, type_entry** type, operand* result, uint32_t flags) {
  uint8_t context = expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated);
  if (cplusplus_mode() && !type_language.gnu_cplusplus_mode)
    assertion_failed("scan_compound_literal:", "compound literal in C++");
  // The element initializers would need lifetimes of their own inside the expression's.
  if (cplusplus_mode()) not_built_yet("scan_compound_literal: GNU C++ compound literals");
  if (context == ectx_preprocessor) assertion_failed("scan_compound_literal:", "compound literal in #if");
  bool static_storage = (expr_stack && expr_stack->in_initializer) || is_constant_context_kind(context);
  *type = checked_literal_type(*type, context, start);
  dynamic_init* record = scan_literal_initializer(type, static_storage);
  bool constant_value = record && record->kind == dik_constant && record->constant;
  if (!record || type_is_error(*type) || (constant_value && type_is_error(record->constant->type))) {
    make_error_operand(result);
  } else if (static_storage && constant_value) {
    if (!gnu_mode_on() || (flags & clf_constant_as_variable)) make_constant_array_variable(record->constant, result);
    else make_constant_operand(record->constant, result);
  } else {
    expr_node* node = make_temporary_reference_node(*type, record, true, false);
    make_lvalue_operand_from_expr(node, result);
    record->flags[0] &= uint8_t(~dif0_destruction_wanted);
  }
  result->start_position = start;
  result->end_position = last_expr_end_position;
  if (expr_node* node = expr_of_operand(result)) set_node_range_from_operand(node, result);
  set_operand_flags(nc_not_integral_constant, result);
}
