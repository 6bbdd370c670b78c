/* A declaring condition becomes a block holding the variable's initialization (a statement of
   the block, as any local definition's) and the statement tested on the variable's value.
   A loop's block is its body: each iteration initializes the variable, leaves the loop by a
   jump to a label after it when the value is false, and runs the body (and a for loop's step)
   with the variable live; the loop itself no longer tests anything. The variable's
   destruction, if it has one, then falls to the block's end and to the exits that leave the
   block, as every local object's does. */
#include "compiler_core/parser/tqf/lower_il/condition_declarations.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

statement_entry*& substatement(statement_entry* statement, bool second = false) {
  return reinterpret_cast<statement_entry*&>(second ? statement->part_b : statement->part_a);
}

statement_entry* positioned(statement_entry* statement, const statement_entry* source) {
  statement->start_position = source->start_position;
  statement->end_position = source->end_position;
  return statement;
}

statement_entry* last_of(statement_entry* chain) {
  while (chain->next) chain = chain->next;
  return chain;
}

/* The declared variable: its initialization's, or (initialized by a constant) the one the
   tested value reads. */
variable_entry* variable_of(const condition_record* condition) {
  if (condition->init && condition->init->variable) return condition->init->variable;
  expr_node* tested = condition->expression;
  while (tested && tested->kind == enk_operation) tested = first_operand(tested);
  if (!tested || tested->kind != enk_variable) assertion_failed("lower_condition_declarations:", "condition without its variable");
  return tested->variable;
}

/* The variable's initialization where the condition is evaluated. */
statement_entry* initialization_of(const condition_record* condition, const statement_entry* source) {
  if (dynamic_init* record = condition->init) {
    statement_entry* statement = positioned(alloc_statement(stmk_lowered_init), source);
    statement->part_a = record;
    record->statement = statement;
    return statement;
  }
  variable_entry* variable = variable_of(condition);
  if (variable->init_kind != vik_constant || !variable->initializer)
    assertion_failed("lower_condition_declarations:", "condition variable without its initialization");
  auto constant = static_cast<constant_entry*>(variable->initializer);
  return positioned(make_assignment_statement(make_variable_lvalue_node(variable), make_unshared_constant_node(constant)),
                    source);
}

/* The lifetime the loop stands in: around the condition's own lifetime, else (a variable with
   nothing to destroy) the innermost around its scope, which holds every object live at the loop. */
object_lifetime* lifetime_around(const condition_record* condition) {
  if (condition->init && condition->init->destructions_lifetime) return condition->init->destructions_lifetime->parent;
  for (il_scope* scope = variable_of(condition)->header.parent_scope; scope; scope = scope->parent)
    if (scope->lifetime) return scope->lifetime;
  return nullptr;
}

/* `if (!value) goto exit;`, the jump leaving the condition's lifetime for the one around it. */
statement_entry* exit_when_false(expr_node* value, const condition_record* condition, label_entry* exit,
                                 const statement_entry* source) {
  statement_entry* jump = positioned(alloc_statement(stmk_goto), source);
  jump->part_a = exit;
  jump->part_b = lifetime_around(condition);
  statement_entry* test = positioned(alloc_statement(stmk_if), source);
  test->expr = make_operator_node(eok_not, value->type, value);
  substatement(test) = jump;
  return test;
}

/* The loop in `slot` becomes `{ loop; exit: }`, its body `{ init; if (!value) goto exit; body
   step; }`. */
void lower_declaring_loop(statement_entry*& slot, const condition_record* condition) {
  statement_entry* loop = slot;
  label_entry* exit = make_generated_label(variable_of(condition)->header.parent_scope, loop->end_position);
  statement_entry* chain = initialization_of(condition, loop);
  chain->next = exit_when_false(condition->expression, condition, exit, loop);
  chain->next->next = substatement(loop);
  if (loop->kind == stmk_for) {
    auto record = static_cast<for_loop_record*>(loop->part_b);
    if (record->step) {
      statement_entry* step = positioned(make_expr_statement(record->step), loop);
      last_of(chain)->next = step;
      record->step = nullptr;
    }
    loop->expr = nullptr;
  } else {
    loop->expr = make_sized_int_constant(1, ik_int);
  }
  substatement(loop) = block_of_chain(chain, loop);
  statement_entry* label = positioned(alloc_statement(stmk_label), loop);
  label->part_a = exit;
  exit->statement = label;
  statement_entry* after = loop->next;
  loop->next = label;
  statement_entry* outer = block_of_chain(loop, loop);
  outer->next = after;
  slot = outer;
}

/* The if or switch in `slot` becomes `{ init; statement on value }`. */
void lower_declaring_selection(statement_entry*& slot, const condition_record* condition) {
  statement_entry* statement = slot;
  statement_entry* after = statement->next;
  statement_entry* init = initialization_of(condition, statement);
  statement->expr = condition->expression;
  init->next = statement;
  statement->next = nullptr;
  statement_entry* block = block_of_chain(init, statement);
  block->next = after;
  slot = block;
}

void lower_in(statement_entry*& slot);

void lower_chain(statement_entry*& first) {
  for (statement_entry** link = &first; *link; link = &(*link)->next) lower_in(*link);
}

void lower_in(statement_entry*& slot) {
  statement_entry* statement = slot;
  switch (statement->kind) {
    case stmk_block: lower_chain(first_in_block(statement)); return;
    case stmk_try: {
      auto record = static_cast<try_record*>(statement->part_a);
      lower_chain(first_in_block(record->statement));
      for (handler_entry* handler = record->handlers; handler; handler = handler->next)
        lower_chain(first_in_block(handler->statement));
      return;
    }
    case stmk_if:
      lower_chain(substatement(statement));
      lower_chain(substatement(statement, true));
      break;
    case stmk_while:
    case stmk_do:
    case stmk_for:
    case stmk_switch: lower_chain(substatement(statement)); break;
    default: return;
  }
  expr_node* condition = statement->expr;
  if (!condition || condition->kind != enk_condition) return;
  if (statement->kind == stmk_while || statement->kind == stmk_for)
    lower_declaring_loop(slot, condition->condition);
  else
    lower_declaring_selection(slot, condition->condition);
}

}  // namespace

void lower_condition_declarations(statement_entry* statement) {
  if (statement) lower_in(statement);
}
