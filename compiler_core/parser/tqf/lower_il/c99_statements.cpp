/* The C pass over the statements of a routine body: each statement's expressions as full
   expressions, conditions made truth values, for statements whose initialization declares
   something split into a block holding the declaration and the loop, and the initializations
   of declared variables. */
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/try_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/aggregate_inits.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/expression_rules.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_statics.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/member_pointer_lowering.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

statement_entry* c99_current_statement = nullptr;

namespace {

/* While a statement is lowered, what the lowering makes takes the statement's positions; the
   statement being lowered is known to the expression steps. */
class statement_scope {
public:
  explicit statement_scope(statement_entry* statement)
      : saved_statement(c99_current_statement), saved_start(curr_source_position), saved_end(curr_end_source_position) {
    c99_current_statement = statement;
    curr_source_position = statement->start_position;
    curr_end_source_position = statement->end_position;
  }
  ~statement_scope() {
    c99_current_statement = saved_statement;
    curr_source_position = saved_start;
    curr_end_source_position = saved_end;
  }
  statement_scope(const statement_scope&) = delete;
  statement_scope& operator=(const statement_scope&) = delete;

private:
  statement_entry* saved_statement;
  source_position saved_start;
  source_position saved_end;
};

block_record* block_of(statement_entry* block) { return static_cast<block_record*>(block->part_b); }

bool expression_lowered_first(uint8_t kind) {
  return (kind >= stmk_goto && kind <= stmk_block) || kind >= stmk_case;
}

void lower_statement_list(statement_entry* first) {
  for (statement_entry* statement = first; statement;) {
    // What lowering inserts after a statement is lowered already.
    statement_entry* next = statement->next;
    lower_c99_statement(statement);
    statement = next;
  }
}

void lower_block(statement_entry* block) {
  il_scope* scope = block_of(block)->scope;
  lowering_context context;
  if (scope) push_lowering_context(&context, scope, nullptr);
  lower_statement_list(static_cast<statement_entry*>(block->part_a));
  if (scope) pop_lowering_context();
}

/* The expression statement's expression, the way a full expression is lowered. */
void lower_expression_statement(statement_entry* statement) {
  if (!statement->expr) assertion_failed("lower_c99_statement:", "expression statement without expression");
  lower_c99_full_expr(statement->expr);
}

void lower_asm_operands(statement_entry* statement) {
  auto entry = static_cast<asm_entry*>(statement->part_a);
  if (!entry) return;
  for (asm_operand_entry* operand = entry->operands; operand; operand = operand->next)
    if (operand->expression) lower_c99_full_expr(operand->expression);
}

/* The initialization statement stays inside the loop only as one expression statement;
   anything else, a declaration above all, goes into a block in front of the loop, which takes
   over the loop's scope. */
void lower_for_statement(statement_entry* statement) {
  auto loop = static_cast<for_loop_record*>(statement->part_b);
  statement_entry* init = loop->init_statement;
  if (init || loop->scope) {
    if (init && init->next) assertion_failed("lower_c99_statement:", "for init statement has a successor");
    if (init) lower_c99_statement(init);
    bool stays = init && init->kind == stmk_expression && !init->next;
    if (!stays) {
      statement = move_for_init_in_front(statement, init ? init : statement);
      loop = static_cast<for_loop_record*>(statement->part_b);
    }
  }
  if (statement->expr) lower_c99_condition_or_expr(statement->expr, true);
  if (loop->step) lower_c99_full_expr(loop->step);
  lower_c99_statement(static_cast<statement_entry*>(statement->part_a));
}

/* A complex constant that became a structure is a static object the target places. */
void check_lowered_complex_constant(constant_entry* constant) {
  installed_hook(operand_adapter_hooks.check_static_object, "pa_check_static_object")(constant, 0);
}

void lower_c99_declaration_init(statement_entry* statement) {
  auto record = static_cast<dynamic_init*>(statement->part_a);
  normalize_dynamic_init_constant(record);
  switch (record->kind) {
    case dik_constant: {
      // The declared object is automatic: it is copied from the constant whole.
      if (record->variable) record->constant = string_filling_array(record->constant, record->variable->type);
      constant_entry* constant = record->constant;
      bool complex = constant->kind == ck_complex;
      lower_initial_constant(constant);
      if (complex && constant->kind == ck_aggregate) check_lowered_complex_constant(constant);
      return;
    }
    case dik_expression:
      // A routine's class result is assigned (or, below, its parts built) where its hidden
      // pointer points.
      if (record->variable && (record->variable->flags[3] & vf3_result_pointer)) {
        lower_stmk_init(statement);
        return;
      }
      lower_c99_full_expr(record->expression);
      return;
    case dik_nonconstant_aggregate: {
      if (!record->variable) assertion_failed("lower_c99_stmk_init:", "aggregate initialization without variable");
      if (record->variable->flags[3] & vf3_result_pointer) {
        lower_stmk_init(statement);
        return;
      }
      insert_location location;
      set_insert_location(statement, &location);
      // A kept record holds the constant part, which the declaration still initializes.
      bool kept = lower_dynamic_init_for_variable(record, record->variable, &location, true);
      if (!kept && location.inserted) set_statement_kind(statement, stmk_block);
      return;
    }
    case dik_constructor:
    case dik_class_returning_call:
    case dik_none:
      // A C++ object built by its constructor or by the call that returns it, or one only
      // destroyed: the destruction is spelled out at the exits already.
      if (cplusplus_mode()) {
        lower_stmk_init(statement);
        return;
      }
      assertion_failed("lower_c99_stmk_init:", "bad kind");
    default: assertion_failed("lower_c99_stmk_init:", "bad kind");
  }
}

/* A C static's initialization runs with the file scope's, and the statement keeps nothing; a
   C++ local static's runs where the statement is, once. */
void lower_initialization_statement(statement_entry* statement) {
  auto record = static_cast<dynamic_init*>(statement->part_a);
  variable_entry* variable = record ? record->variable : nullptr;
  if (variable && static_storage_kind(variable->storage_kind) && cplusplus_mode()) {
    lower_local_static_initialization(statement);
    return;
  }
  if (variable && static_storage_kind(variable->storage_kind)) {
    add_dynamic_init_to_file_scope(record);
    set_statement_kind(statement, stmk_expression);
    return;
  }
  lower_c99_declaration_init(statement);
}

}  // namespace

statement_entry* move_for_init_in_front(statement_entry* statement, const statement_entry* positions) {
  auto loop = static_cast<for_loop_record*>(statement->part_b);
  statement_entry* init = loop->init_statement;
  il_scope* scope = loop->scope;
  source_position start = positions->start_position;
  source_position end = positions->end_position;
  source_position third = positions->third_position;
  statement_entry* moved_loop = wrap_statement_in_block(statement);
  block_record* record = block_of(statement);
  record->scope = scope;
  if (scope) scope->statement = statement;
  statement->start_position = start;
  statement->end_position = end;
  statement->third_position = third;
  auto moved = static_cast<for_loop_record*>(moved_loop->part_b);
  moved->init_statement = nullptr;
  moved->scope = nullptr;
  insert_location location;
  set_block_start_insert_location(statement, &location);
  insert_statement_list(init, &location);
  return moved_loop;
}

void lower_c99_statement(statement_entry* statement) {
  if (!statement) return;
  statement_scope scope(statement);
  uint8_t kind = statement->kind;
  if (statement->expr && kind != stmk_expression && expression_lowered_first(kind))
    lower_c99_full_expr(statement->expr);
  switch (kind) {
    case stmk_expression: lower_expression_statement(statement); break;
    case stmk_if:
      if (!statement->expr) assertion_failed("lower_c99_statement:", "if statement without condition");
      lower_c99_condition_or_expr(statement->expr, true);
      lower_c99_statement(static_cast<statement_entry*>(statement->part_a));
      lower_c99_statement(static_cast<statement_entry*>(statement->part_b));
      break;
    case stmk_while:
    case stmk_do:
      if (!statement->expr) assertion_failed("lower_c99_statement:", "loop without condition");
      lower_c99_condition_or_expr(statement->expr, true);
      lower_c99_statement(static_cast<statement_entry*>(statement->part_a));
      break;
    case stmk_block: lower_block(statement); break;
    case stmk_for: lower_for_statement(statement); break;
    case stmk_case: {
      auto entry = static_cast<case_entry*>(statement->part_a);
      if (entry && entry->value) lower_c99_constant(entry->value);
      if (entry && entry->upper_value) lower_c99_constant(entry->upper_value);
      break;
    }
    case stmk_switch: lower_c99_statement(static_cast<statement_entry*>(statement->part_a)); break;
    case stmk_lowered_init: lower_initialization_statement(statement); break;
    case stmk_asm: lower_asm_operands(statement); break;
    case stmk_vla_dimension: lower_vla_dimension_statement(statement); break;
    case stmk_try:
      if (!cplusplus_mode()) assertion_failed("lower_c99_statement:", "bad statement kind");
      lower_c99_try_statement(statement);
      break;
    case stmk_type_or_variable_declaration: lower_vla_allocation_statement(statement); break;
    case stmk_goto:
    case stmk_label:
    case stmk_return:
    case stmk_declaration:
    case stmk_computed_goto:
    case stmk_null: break;
    default: assertion_failed("lower_c99_statement:", "bad statement kind");
  }
  insert_pending_init_statements(statement);
  attach_context_temporaries(statement);
}

void lower_c99_full_expr(expr_node* expression) {
  if (!curr_context) assertion_failed("lower_c99_full_expr:", "no lowering context");
  if (curr_context->in_full_expression) assertion_failed("lower_c99_full_expr:", "already in a full expression");
  curr_context->in_full_expression = true;
  // A value thrown away by a cast to void is simply not used.
  if (is_operation(expression, eok_cast) && type_is_void(expression->type) &&
      (expression->flags & enf_result_not_used)) {
    copy_expr_node(expression, first_operand(expression));
    mark_result_not_used(expression);
  }
  lower_c99_expr(expression, c99_current_statement);
  fixup_walk(expression);
  release_context_temporaries();
  curr_context->in_full_expression = false;
}

void lower_c99_full_expr_unless_nested(expr_node* expression) {
  if (curr_context && curr_context->in_full_expression) lower_c99_expr(expression, nullptr);
  else lower_c99_full_expr(expression);
}

void lower_c99_condition_or_expr(expr_node* expression, bool as_full) {
  // A conversion to bool of a condition says no more than the truth value does; only a
  // pointer to member's truth is not a comparison with zero.
  if (is_operation(expression, eok_bool_cast) && !is_member_pointer_value(first_operand(expression)))
    copy_expr_node(expression, first_operand(expression));
  if (as_full)
    lower_c99_full_expr(expression);
  else
    lower_c99_expr(expression, nullptr);
  to_truth_value(expression);
}
