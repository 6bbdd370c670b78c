/* GNU statement expressions "({ ... })": a block read as statements whose last expression
   statement gives the value, allowed only in the blocks of a routine; and the flag of an
   operand written after __extension__. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/braced_primaries.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

braced_primary_service_table braced_primary_services;

namespace {

/* The scope flag (fourth byte) of a scope whose expressions may hold no statement expression. */
constexpr uint8_t sf4_statement_expressions_forbidden = 0x02;

bool statement_expression_allowed() {
  if (scope_depth < 0 || function_scope_depth < 0) return false;
  const scope_stack_entry& scope = scope_stack[scope_depth];
  bool block_like = scope.kind == sk_block || scope.kind == sk_condition || scope.kind == sk_function_body;
  bool deferred = expr_stack && expr_stack->use_marking_deferred;
  return block_like && !deferred && !(scope.flags[4] & sf4_statement_expressions_forbidden);
}

/* The block with the expression stack set aside and the object lifetime of the block
   current: temporaries of the statements inside do not belong to the enclosing expression. */
statement_entry* scan_statement_expression_block() {
  expr_stack_entry* saved_stack = expr_stack;
  object_lifetime* saved_lifetime = curr_object_lifetime;
  expr_stack = nullptr;
  while (curr_object_lifetime && curr_object_lifetime->kind == olk_expr_temporary)
    curr_object_lifetime = curr_object_lifetime->parent;
  statement_entry* block =
      installed_hook(braced_primary_services.compound_statement, "compound_statement")(false, false, false, true);
  curr_object_lifetime = saved_lifetime;
  expr_stack = saved_stack;
  return block;
}

/* C++ objects the block itself would have to destroy (nested blocks aside). */
bool declares_destructible_entities(statement_entry* block) {
  auto record = block && block->kind == stmk_block ? static_cast<block_record*>(block->part_b) : nullptr;
  if (!record) return false;
  if (record->lifetime && record->lifetime->destructions) return true;
  return record->scope && record->scope->lifetime && record->scope->lifetime->destructions;
}

/* The value's type: that of the last statement when it is an expression statement. */
type_entry* statement_expression_type(statement_entry* block) {
  if (!block || block->kind != stmk_block) assertion_failed("scan_statement_expression:", "body is not a block");
  statement_entry* last = static_cast<statement_entry*>(block->part_a);
  while (last && last->next) last = last->next;
  if (last && last->kind == stmk_expression && last->expr) return last->expr->type;
  return cached_void_type();
}

}  // namespace

void scan_statement_expression(operand* result, const source_position& start) {
  source_position position = curr_token.start;
  bool failed = false;
  /* Outside routines the constant initializers of statics are constant contexts too; there the
     statement expression is refused for where it stands (1166) instead. */
  if (expr_stack && is_constant_context_kind(expr_stack->kind) && function_scope_depth >= 0) {
    report_expr_error(ec_expr_not_constant, &position);
    failed = true;
  }
  statement_entry* block = nullptr;
  // One refused there is skipped, not read: an isolated constant is scanned in file-scope
  // memory, where the block's variables cannot live.
  if (!failed && statement_expression_allowed()) {
    block = scan_statement_expression_block();
    if (cplusplus_mode() && declares_destructible_entities(block)) {
      report_expr_error(ec_destr_in_statement_expr, &position);
      failed = true;
    }
  } else {
    if (!failed) {
      bool in_default_argument = expr_stack && expr_stack->use_marking_deferred;
      report_expr_error(in_default_argument ? ec_statement_expr_in_default_arg : ec_statement_expression_in_function_only,
                        &position);
    }
    failed = true;
    flush_until_matching_token();
    consume_token_if(tok_rbrace);
  }
  if (failed) {
    make_error_operand(result);
  } else {
    type_entry* type = statement_expression_type(block);
    if (type_contains_vla(type)) {
      report_expr_error(ec_statement_expr_with_vla_type, &position);
      make_error_operand(result);
    } else {
      expr_node* node = alloc_expr_node(enk_statement);
      node->type = type;
      node->statement = block;
      make_operand_from_expr(node, result);
      if (front_end_settings.report_gnu_extensions)
        diag_at(ds_warning, ec_statement_expression_is_gnu_extension, &position);
    }
  }
  result->start_position = start;
  result->end_position = curr_token.end;
  if (expr_of_operand(result)) set_node_range_from_operand(expr_of_operand(result), result);
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  set_operand_flags(nc_not_constant, result);
}

void mark_extension_operand(operand* value) {
  if (value->kind == opk_constant && !value->value.constant.expr) {
    bool in_directive = expr_stack && expr_stack->kind == ectx_preprocessor;
    if (in_directive || function_scope_depth < 0) return;
    value->value.constant.expr = make_unshared_constant_node(duplicate_constant(&value->value.constant));
  }
  if (expr_node* node = expr_of_operand(value)) node->flags |= enf_extension;
}
