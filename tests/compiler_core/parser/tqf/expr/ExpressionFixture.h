// Shared by the tests of whole expressions over declared names: file-scope declarations read by
// the real declaration code, then one expression scanned in a context of the test's choosing,
// inside a function body when asked. The references the expression leaves are recorded as
// "name:kind" (kind in hex) instead of reaching the cross-reference data.
#pragma once

#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

class ExpressionFixture : public EntityFixture {
protected:
  ExpressionFixture() {
    expr_stack = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    expr_scan_settings = {};
    references().clear();
    active_rules().clear();
    conversion_hooks.is_null_pointer_constant = [](expr_node* node) {
      return node && node->kind == enk_constant && is_null_pointer_constant(node->constant);
    };
    fe_console_hooks.rule_active = [](int32_t rule) { return active_rules().count(rule) != 0; };
    pending_ref_hooks.record_symbol_reference_full = [](uint32_t kind, uint8_t, void* entity, uint32_t,
                                                       const source_position*) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%x", unsigned(kind));
      references().push_back(std::string(static_cast<source_corresp*>(entity)->name) + ":" + hex);
    };
  }
  ~ExpressionFixture() override {
    expr_stack = nullptr;
    pending_ref_hooks = {};
    fe_console_hooks.rule_active = nullptr;
    conversion_hooks.is_null_pointer_constant = nullptr;
  }

  // The MISRA C rules a test enables.
  static std::set<int32_t>& active_rules() {
    static std::set<int32_t> rules;
    return rules;
  }

  static std::vector<std::string>& references() {
    static std::vector<std::string> recorded;
    return recorded;
  }

  // Declares `declarations` at file scope (C89 unless told otherwise).
  void Declare(const std::string& declarations, bool c99 = false, bool gnu = false) {
    Mode(ld_ansi_c, c99, gnu);
    decls_init_for_compilation();
    try {
      FileDeclarations(declarations);
    } catch (...) {
      ADD_FAILURE() << "stopped: " << TakePrinted();
      throw;
    }
    TakePrinted();
  }

  // Scans `text` as one expression of the context kind, in a function body when `in_body` (the
  // body of `routine` when given); the value is prepared as an operator would use it unless
  // `raw`. Answers the operand.
  operand Scan(const std::string& text, uint8_t kind = ectx_evaluated, bool in_body = true, bool raw = false,
               routine_entry* routine = nullptr) {
    Source(text);
    get_token();
    if (in_body && routine) push_scope_of_kind(sk_function_body, -1, nullptr, routine);
    else if (in_body) OpenBody();
    expr_stack_entry entry;
    push_expr_stack_entry(kind, &entry, false, true);
    operand result;
    try {
      scan_expr_full(&result, nullptr, 0, 0);
      if (!raw) prepare_operand_value(&result, 0);
      pop_expr_stack_entry();
    } catch (...) {
      ADD_FAILURE() << "stopped: " << TakePrinted();
      throw;
    }
    if (in_body) pop_scope();
    EXPECT_EQ(curr_token.code, tok_end_of_source) << text;
    return result;
  }

  // The value of a constant operand as a signed number at its type's width.
  static int64_t Value(const operand& value) {
    if (value.kind != opk_constant || value.value.constant.kind != ck_integer) return INT64_MIN;
    uint32_t unused_bits = uint32_t(64 - 8 * f_skip_typerefs(value.type)->size);
    return int64_t(value.value.constant.integer.value << unused_bits) >> unused_bits;
  }
};
