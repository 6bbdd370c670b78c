/* The GNU built-ins the call scanner evaluates while it reads them: __builtin_constant_p and
   __builtin_classify_type become integer constants of their argument, and
   __builtin_choose_expr (C only) is the one of its two expressions that a constant condition
   selects, the other being scanned unevaluated. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/call_nodes.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

// Answers each of the three calls at scan time, so that normally no call node is left behind. The
// entry point identifies the built-in, counts the closing parenthesis as a stop token and raises
// the parenthesis depth, then either reads the three choose arguments or scans one argument and
// turns it into an integer. Both ways end in close_call, which takes back the two counts, so an
// argument scanner may give up early but must still return to the entry point. Entries pushed on
// the shared expression stack are locals of the function that pushes them and have to be popped
// before it returns.
constexpr uint32_t gnu_version_precise_type_classes = 30400;

bool precise_type_classes() {
  return type_language.gnu_cplusplus_mode && type_language.gnu_version >= gnu_version_precise_type_classes;
}

/* The one argument of __builtin_constant_p or __builtin_classify_type, scanned unevaluated. */
void scan_query_argument(bool constant_query, operand* argument) {
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_unevaluated, &entry, false, false);
  if (constant_query) {
    entry.constant_context = 1;
    // At depth -1, outside any function, the argument counts as evaluated. The entry point tests
    // the same depth and then always folds the query to 0 or 1, since no call can be left for
    // later there.
    if (function_scope_depth == -1) entry.evaluated = 1;
  }
  scan_expr_full(argument, nullptr, 0, 0);
  prepare_operand_value(argument, 0);
  // The references are released while the unevaluated entry is still the current one; scan_choice
  // keeps the same order.
  release_unevaluated_operand_refs(argument);
  pop_expr_stack_entry();
}

/* 1 for a string literal or a constant that is not an address. */
bool is_known_constant(const operand& argument) {
  // The flag is tested before the kind, so a string literal counts as known even when its operand
  // is an address constant. An address constant without the flag gives false.
  if (argument.source_flags & src_string_literal) return true;
  return argument.kind == opk_constant && argument.value.constant.kind != ck_address;
}

/* The selected expression goes into `result`; the other is scanned unevaluated and dropped. */
void scan_choice(bool selected, operand* result) {
  // The selected expression is scanned directly in the caller's context, with no entry pushed, so
  // it is evaluated exactly as the enclosing expression is. The skipped one goes into a local
  // operand and leaves `result` untouched, whichever of the two comes first.
  if (selected) {
    scan_expr_full(result, nullptr, 0, sef_comma_ends);
    return;
  }
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_unevaluated, &entry, false, false);
  operand skipped;
  scan_expr_full(&skipped, nullptr, 0, sef_comma_ends);
  release_unevaluated_operand_refs(&skipped);
  pop_expr_stack_entry();
}

void scan_choose_expr_arguments(operand* result) {
  if (cplusplus_mode()) assertion_failed("scan_choose_expr_arguments:", "C++ mode");
  operand condition;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_constant, &entry, false, false);
  scan_expr_full(&condition, nullptr, 0, sef_comma_ends);
  prepare_operand_value(&condition, 0);
  pop_expr_stack_entry();
  bool failed = condition.kind == opk_error || !check_operand_scalar(&condition);
  constant_entry value = {};
  operand_to_constant(&condition, &value);
  failed |= value.kind == ck_error;
  // Condition 1 gives first = true, second = false; condition 0 gives the reverse. After a failure
  // both are false, so both expressions are still read, but unevaluated, and the tokens up to the
  // parenthesis are consumed.
  bool first = !failed && !is_false_constant(&value);
  bool second = !failed && !first;
  for (bool selected : {first, second}) {
    if (!expect_token_or_diag(tok_comma, ec_exp_comma)) {
      skip_to_current_stop_tokens();
      make_error_operand(result);
      return;
    }
    scan_choice(selected, result);
  }
  // With a failed condition neither scan has written `result`, so it is filled here.
  if (failed) make_error_operand(result);
}

void close_call(const source_position& start, uint16_t kind, operand* result) {
  --curr_stop_tokens().counts[tok_rparen];
  --expr_stack->paren_depth;
  // The end is taken before the parenthesis is consumed, because the expect call moves on to the
  // next token. A chosen expression keeps its own range instead of that of the whole call.
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  if (kind != bk_choose_expr) set_operand_range(result, start, end);
}

}  // namespace

int32_t gnu_type_class(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  switch (skipped->kind) {
    case tk_error:
    case tk_nullptr: return -1;
    case tk_void: return 0;
    case tk_integer:
      if (precise_type_classes() && type_is_bool(skipped)) return 4;
      if (precise_type_classes() && type_is_enum(skipped)) return 3;
      return 1;
    case tk_float: return 8;
    case tk_imaginary:
    case tk_complex: return 9;
    case tk_pointer:
      if (is_reference_type(skipped)) assertion_failed("gnu_type_class:", "reference type");
      return 5;
    case tk_routine: return precise_type_classes() ? 10 : 5;
    case tk_array: return precise_type_classes() ? 14 : 5;
    case tk_class:
    case tk_struct: return 12;
    case tk_union: return 13;
    case tk_ptr_to_member:
      // Only the version is tested here, not the C++ mode. From 30400 on, a pointer to member
      // function gives 12 and a pointer to data member gives 7; before that both give 5 like a
      // plain pointer.
      if (type_language.gnu_version < gnu_version_precise_type_classes) return 5;
      return type_is_routine(skipped->ptr_to_member.member_type) ? 12 : 7;
    default: assertion_failed("gnu_type_class:", "bad type kind");
  }
}

void scan_compile_time_builtin_call(operand* callee, operand* result) {
  uint16_t kind = callee->kind == opk_expression && callee->value.expr->kind == enk_routine
                      ? builtin_kind_of(callee->value.expr->routine)
                      : uint16_t(bk_none);
  if (kind != bk_choose_expr && kind != bk_classify_type && kind != bk_constant_p)
    assertion_failed("scan_compile_time_builtin_call:", "not a compile-time built-in");
  source_position start = callee->start_position;
  free_operand_pending_refs(callee);
  get_token();
  ++curr_stop_tokens().counts[tok_rparen];
  ++expr_stack->paren_depth;
  if (kind == bk_choose_expr) {
    scan_choose_expr_arguments(result);
    close_call(start, kind, result);
    return;
  }
  operand argument;
  scan_query_argument(kind == bk_constant_p, &argument);
  type_entry* result_type = f_skip_typerefs(callee->value.expr->routine->type)->routine.return_type;
  bool known = is_known_constant(argument);
  // The call is kept only for an unknown argument inside a function. The same argument at file
  // scope folds to 0, and an erroneous argument also folds to 0, which avoids a second error.
  if (kind == bk_constant_p && !known && function_scope_depth != -1 && argument.kind != opk_error) {
    /* Inlining may still make the argument constant: the call stays. */
    if (is_constant_context_kind(expr_stack->kind)) {
      report_expr_error(ec_bad_constant_function_call, &start);
      make_error_operand(result);
    } else {
      prepare_operand_value(callee, pov_keep_lvalue);
      make_call_operand(callee, make_expr_node_from_operand(&argument), start, curr_token.end, result);
      set_operand_flags(nc_not_constant, result);
    }
  } else {
    int64_t value = kind == bk_constant_p ? int64_t(known) : gnu_type_class(argument.type);
    make_integer_constant_operand(result, uint64_t(value));
    // The operand and the constant inside it must both carry the built-in's declared return type,
    // replacing the type the maker chose.
    result->type = result->value.constant.type = result_type;
  }
  close_call(start, kind, result);
}
