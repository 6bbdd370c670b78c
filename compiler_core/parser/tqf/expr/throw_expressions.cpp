/* The throw expression: "throw" alone rethrows the exception being handled; "throw" with an
   operand copies the operand into a new exception object, by the class's copy constructor for
   a class (whose destructor then ends the object), as a plain value otherwise. The result is
   a void expression that does not return. */
#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/class_decl/nothrow_checks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* "throw" before one of these has no operand. */
bool ends_operandless_throw(uint16_t token) {
  switch (token) {
    case tok_semicolon:
    case tok_rparen:
    case tok_rbracket:
    case tok_rbrace:
    case tok_comma:
    case tok_colon:
    case tok_end_of_source: return true;
    default: return false;
  }
}

/* The messages of an operand that cannot be thrown; answers whether it can. */
bool throwable(operand* value) {
  type_entry* type = f_skip_typerefs(value->type);
  if (type_is_void(type)) {
    report_operand_error(ec_void_throw, value);
    return false;
  }
  if (type_is_incomplete(type)) {
    report_operand_error(ec_incomplete_type_not_allowed, value);
    return false;
  }
  if (type_language.vla_enabled && type_contains_vla(type)) {
    report_operand_error(ec_vla_not_allowed, value);
    return false;
  }
  if (type_is_pointer_not_reference(type)) {
    type_entry* target = f_skip_typerefs(type->pointer.pointed_to_type);
    if (!type_is_void(target) && type_is_incomplete(target)) {
      report_operand_error(ec_ptr_incomplete_throw, value);
      return false;
    }
  }
  if (type_is_abstract_class(type)) {
    report_abstract_class_error(ec_abstract_class_object_not_allowed, ds_error, &value->start_position, type);
    operand_to_error(value);
    return false;
  }
  if (!installed_hook(fe_adapter_hooks.note_throw, "pa_note_throw")()) {
    report_operand_error(ec_zrn_not_exception_neutral, value);
    return false;
  }
  return true;
}

/* A class temporary its constructor builds is built in the exception object instead: its own
   destruction at the end of the expression goes. */
dynamic_init* constructed_temporary(operand* value, type_entry* thrown) {
  if (value->kind != opk_expression || !type_is_class(thrown)) return nullptr;
  expr_node* node = value->value.expr;
  if (node->kind != enk_dynamic_init || !node->init || node->init->kind != dik_constructor) return nullptr;
  if (!same_unqualified_type(node->type, thrown)) return nullptr;
  cancel_expr_lifetimes(node);
  dynamic_init* record = node->init;
  record->routine = nullptr;
  record->lifetime = nullptr;
  return record;
}

/* The exception object's initialization from the operand: a class object copied by the
   constructor initialization chooses (144 when none takes it), else the value itself. */
dynamic_init* exception_object_init(operand* value, type_entry* thrown, routine_entry** destructor) {
  if (dynamic_init* built = constructed_temporary(value, thrown)) {
    *destructor = destructor_for(thrown, &value->start_position, nullptr);
    return built;
  }
  if (type_is_class(thrown)) {
    dynamic_init* record = init_class_object_from_operand(value, thrown, ec_bad_initializer_type, value->start_position);
    if (record) *destructor = destructor_for(thrown, &value->start_position, nullptr);
    return record;
  }
  dynamic_init* record = alloc_dynamic_init(dik_expression);
  record->expression = make_expr_node_from_operand(value);
  return record;
}

}  // namespace

void scan_throw_operator(operand* result) {
  if (curr_token.code != tok_kw_throw) diag_internal_error("scan_throw_operator: expected throw");
  source_position start = curr_token.start;
  source_position end = curr_token.end;
  get_token();
  bool usable = true;
  if (!type_language.exceptions_enabled) {
    report_expr_error(ec_no_exception_support, &start);
    usable = false;
  } else if (in_constant_context()) {
    report_expr_error(ec_bad_constant_operator, &start);
    usable = false;
  } else if (front_end_settings.embedded_cplusplus) {
    diag_at(ds_discretionary_error, ec_exceptions_in_embedded_cplusplus, &start);
  }
  if (usable) check_exception_escape_from_nothrow(start, ec_zrn_throw_from_nothrow);
  bool rethrow = ends_operandless_throw(curr_token.code);
  expr_node* node = rethrow ? make_rethrow_node(start) : alloc_expr_node(enk_throw);
  node->type = cached_void_type();
  throw_record* record = node->throw_part;
  if (!rethrow) {
    operand value;
    scan_expr_full(&value, nullptr, 2, 0);
    end = value.end_position;
    if (value.kind != opk_error && !type_is_class(value.type)) prepare_operand_value(&value, 0);
    usable = usable && value.kind != opk_error && throwable(&value);
    if (usable) {
      type_entry* thrown = type_without_cv(f_skip_typerefs(value.type));
      record->type = thrown;
      record->init = exception_object_init(&value, thrown, &record->destructor);
      usable = record->init != nullptr;
      if (usable) thrown->type_flags |= tf_rtti_needed;
    }
  }
  if (!usable) {
    make_error_operand(result);
  } else {
    node->range = {start, end};
    node->position = start;
    make_operand_from_expr(node, result);
  }
  result->start_position = start;
  result->end_position = end;
  set_operand_flags(nc_not_constant, result);
}
