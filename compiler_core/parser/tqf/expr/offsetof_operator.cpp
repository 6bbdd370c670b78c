/* __builtin_offsetof(type, designator): the designator is read as member selections and
   subscripts applied to an object of the structure placed at address 0, the "," after the type
   standing for the first ".". Folding gives the designated member's offset as a constant of
   the size type; a designator folding cannot follow stays a run-time query. */
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/builtin_queries.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* The lvalue of `type` at address 0 that the designator selects from. */
void make_null_based_object_operand(type_entry* type, operand* result) {
  constant_entry* zero = alloc_constant(ck_integer);
  set_zero_constant_of_type(make_pointer_type(type, true, false), zero, &curr_token.start);
  expr_node* object = indirection_of_pointer_expr(make_unshared_constant_node(duplicate_constant(zero)));
  make_lvalue_operand_from_expr(object, result);
  result->source_flags |= src_null_based;
}

/* The type name up to ",": a struct or union (message 1423 otherwise). */
type_entry* scan_designated_class_type() {
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_comma];
  source_position position = curr_token.start;
  type_entry* type = scan_type_name();
  --stops.counts[tok_comma];
  if (type_is_error(type)) return type;
  if (!type_is_class(type)) {
    report_expr_error(ec_exp_class_type, &position);
    return cached_error_type();
  }
  // The offset of a member of a class that is not plain old data is the layout's own.
  if (cplusplus_mode() && !(class_summary(class_info_of(type), 1) & css1_pod))
    report_expr_diag_with_severity(ds_warning, ec_offset_in_non_POD_nonstandard, &position);
  return type;
}

/* The designator after the type, the "," current: the member designated. */
void scan_offsetof_designator(type_entry* type, operand* designated) {
  if (curr_token.code != tok_comma) {
    report_expr_error(ec_exp_comma, &curr_token.start);
    skip_to_current_stop_tokens();
    make_error_operand(designated);
    return;
  }
  if (type_is_error(type)) make_error_operand(designated);
  else make_null_based_object_operand(type, designated);
  curr_token.code = tok_dot;
  do {
    operand step = *designated;
    if (curr_token.code == tok_dot) scan_field_selection_operator(&step, designated, true);
    else scan_subscript_operator(&step, designated, true);
  } while (curr_token.code == tok_dot || curr_token.code == tok_lbracket);
}

/* The query answered by folding: a constant of the size type, else the query kept. */
void make_offsetof_result(operand* designated, const source_position& position, operand* result) {
  if (designated->kind != opk_expression) {
    free_operand_pending_refs(designated);
    make_error_operand(result);
    return;
  }
  expr_node* query = alloc_expr_node(enk_builtin_query);
  query->type = cached_integer_type(target_config.size_t_int_kind);
  query->builtin.code = bqc_offsetof;
  query->builtin.operands = designated->value.expr;
  query->position = position;
  free_operand_pending_refs(designated);
  constant_entry offset = {};
  fold_builtin_query(query, &offset, false);
  if (offset.kind == ck_integer) make_constant_operand(&offset, result);
  else make_operand_from_expr(query, result);
}

}  // namespace

void scan_offsetof_operator(operand* result) {
  source_position start = curr_token.start;
  get_token();
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_rparen];
  if (expr_stack) ++expr_stack->paren_depth;
  type_entry* type = scan_designated_class_type();
  /* The steps are address arithmetic on the placeholder object, which an integral constant
     expression would refuse; the designator is read as an address constant. */
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_constant, &entry, false, true);
  entry.keep_scope_additions = 1;
  // A member array of a base subobject has no address constant (the base step is no
  // constant arithmetic): it stays a step of the designator, which the offset walk reads.
  entry.offsetof_designator = 1;
  operand designated;
  scan_offsetof_designator(type, &designated);
  pop_expr_stack_entry();
  make_offsetof_result(&designated, start, result);
  if (expr_stack) --expr_stack->paren_depth;
  --stops.counts[tok_rparen];
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  set_operand_range(result, start, end);
}
