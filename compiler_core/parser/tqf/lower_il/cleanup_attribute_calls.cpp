/* The statements are walked in order, keeping the variables with a cleanup routine declared so
   far; a block's end calls those it declared, a return all of them, a jump those that are not
   in scope at its label (a computed goto, whose label is known only when it runs, calls
   nothing). A variable's scope begins at its declaration, so an exit before it calls nothing
   for it. A statement expression's block is walked where its expression is evaluated (an
   operand, an element of an initializer, an array bound, an asm operand): its variables are
   left once its value is computed. One in an operand that never runs (of sizeof or __typeof__)
   is never left. */
#include "compiler_core/parser/tqf/lower_il/cleanup_attribute_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using cleanups = std::vector<variable_entry*>;

/* `routine(&variable)`, its address converted to the routine's parameter type. */
statement_entry* cleanup_call(variable_entry* variable, const source_position& position) {
  routine_entry* routine = variable->cleanup_routine;
  expr_node* argument = address_of_variable_expr(variable);
  param_type_entry* parameter = f_skip_typerefs(routine->type)->routine.supplement->param_types;
  if (parameter) argument = make_cast_if_needed(argument, parameter->type);
  source_position saved = curr_source_position;
  curr_source_position = position;
  statement_entry* call = make_expr_statement(make_routine_call(routine, argument, nullptr));
  curr_source_position = saved;
  call->start_position = position;
  call->end_position = position;
  return call;
}

/* At `link`, the calls of `variables[from..]`, newest first; answers the link after them. */
statement_entry** append_calls(statement_entry** link, const cleanups& variables, size_t from,
                               const source_position& position) {
  for (size_t i = variables.size(); i > from; --i) {
    *link = cleanup_call(variables[i - 1], position);
    link = &(*link)->next;
  }
  return link;
}

/* The exit becomes a block that calls the routines of `variables[from..]` (a returned value
   saved first when `save_value`), then leaves. */
void precede_exit(statement_entry* exit, bool save_value, const cleanups& variables, size_t from) {
  statement_entry** link = open_block_before_exit(exit, save_value);
  statement_entry* leaving = *link;
  *append_calls(link, variables, from, exit->start_position) = leaving;
}

bool has_cleanup(const variable_entry* variable) { return variable->cleanup_routine != nullptr; }

/* In the order the scopes list them, so that what follows does not depend on addresses. */
void collect_cleanup_variables(const il_scope* scope, std::vector<const variable_entry*>* variables) {
  for (const variable_entry* list : {scope->variables, scope->auto_variables})
    for (const variable_entry* variable = list; variable; variable = variable->next)
      if (has_cleanup(variable)) variables->push_back(variable);
  for (const il_scope* nested = scope->nested_scopes; nested; nested = nested->next)
    collect_cleanup_variables(nested, variables);
}

/* Whether `variable` is declared by the declaration statement: its name lies in it. */
bool declared_by(const variable_entry* variable, const statement_entry* declaration) {
  const source_position& name = variable->header.position;
  return !position_less(name, declaration->start_position) && !position_less(declaration->end_position, name);
}

/* The operand of an unevaluated sizeof never runs: what it declares is never left either. */
void skip_unevaluated_sizeof(expr_node* node, traversal_block* block) {
  if (node->kind == enk_unevaluated_sizeof) block->skip_children = true;
}

class cleanup_walk {
public:
  cleanup_walk(std::vector<const variable_entry*> variables, const il_scope* body_scope)
      : undeclared(std::move(variables)), scopes{body_scope} {}
  /* The block's statements, its scope the innermost; what they declare is left at its end. A
     statement expression's block (`gives_value`) then gives the value its last statement
     computed, kept in a temporary before the calls. */
  void walk_scope(statement_entry* block, bool gives_value);
  /* The jumps, once every label's variables are known. */
  void precede_jumps();
  /* The variables no declaration statement of the walk declared. */
  std::vector<const variable_entry*> undeclared;

private:
  cleanups live;
  /* The scopes of the blocks being walked, innermost last. */
  std::vector<const il_scope*> scopes;
  std::map<const void*, cleanups> at_label;
  std::vector<std::pair<statement_entry*, cleanups>> jumps;

  void walk(statement_entry* statement);
  /* The statement expressions in `node` or in an initialization, each a block of its own. */
  void walk_expression(expr_node* node);
  void walk_initialization(dynamic_init* init);
  traversal_block expression_walk();
  static void enter_statement_expressions(expr_node* node, traversal_block* block);
  void declare(statement_entry* declaration);
  bool declares_cleanups(statement_entry* statement) const;
};

/* The declaration statement keeps no list of what it declares: a variable is its when its name
   lies in the statement, and so they come in source order. */
void cleanup_walk::declare(statement_entry* declaration) {
  std::vector<const variable_entry*> declared;
  // A statement expression in the declaration's initializer declares variables of its own.
  for (const variable_entry* variable : undeclared)
    if (variable->header.parent_scope == scopes.back() && declared_by(variable, declaration))
      declared.push_back(variable);
  std::stable_sort(declared.begin(), declared.end(), [](const variable_entry* a, const variable_entry* b) {
    return position_less(a->header.position, b->header.position);
  });
  for (const variable_entry* variable : declared) {
    live.push_back(const_cast<variable_entry*>(variable));
    undeclared.erase(std::find(undeclared.begin(), undeclared.end(), variable));
  }
}

bool cleanup_walk::declares_cleanups(statement_entry* statement) const {
  if (!statement) return false;
  if (statement->kind == stmk_block) {
    for (statement_entry* inner = first_in_block(statement); inner; inner = inner->next)
      if (declares_cleanups(inner)) return true;
    return false;
  }
  if (statement->kind != stmk_declaration) return false;
  for (const variable_entry* variable : undeclared)
    if (declared_by(variable, statement)) return true;
  return false;
}

/* While a block is walked, its scope (if it has one) is the innermost. */
class scope_entered {
public:
  scope_entered(std::vector<const il_scope*>* scopes, statement_entry* block)
      : scopes(scopes), scope(block_of_record(block)) {
    if (scope) scopes->push_back(scope);
  }
  ~scope_entered() {
    if (scope) scopes->pop_back();
  }
  scope_entered(const scope_entered&) = delete;
  scope_entered& operator=(const scope_entered&) = delete;

private:
  static const il_scope* block_of_record(statement_entry* block) {
    auto record = static_cast<block_record*>(block->part_b);
    return record ? record->scope : nullptr;
  }
  std::vector<const il_scope*>* scopes;
  const il_scope* scope;
};

void cleanup_walk::walk(statement_entry* statement) {
  // What a statement's expressions declare ends inside them, before the statement goes on.
  walk_expression(statement->expr);
  switch (statement->kind) {
    case stmk_for: walk_expression(static_cast<for_loop_record*>(statement->part_b)->step); break;
    case stmk_lowered_init: walk_initialization(static_cast<dynamic_init*>(statement->part_a)); break;
    case stmk_vla_dimension:
      if (statement->part_a) walk_expression(static_cast<vla_dimension_entry*>(statement->part_a)->size);
      break;
    case stmk_asm:
      for (asm_operand_entry* operand = static_cast<asm_entry*>(statement->part_a)->operands; operand;
           operand = operand->next)
        walk_expression(operand->expression);
      break;
    default: break;
  }
  switch (statement->kind) {
    case stmk_declaration: declare(statement); return;
    case stmk_block: walk_scope(statement, false); return;
    case stmk_if:
      if (statement->part_a) walk(static_cast<statement_entry*>(statement->part_a));
      if (statement->part_b) walk(static_cast<statement_entry*>(statement->part_b));
      return;
    case stmk_for:
      // What the initialization declares lives through every round: a block in front holds it.
      if (declares_cleanups(static_cast<for_loop_record*>(statement->part_b)->init_statement)) {
        move_for_init_in_front(statement, statement);
        walk_scope(statement, false);
        return;
      }
      [[fallthrough]];
    case stmk_while:
    case stmk_do:
    case stmk_switch:
      if (statement->part_a) walk(static_cast<statement_entry*>(statement->part_a));
      return;
    case stmk_label: at_label[statement->part_a] = live; return;
    case stmk_goto:
      if (!live.empty()) jumps.emplace_back(statement, live);
      return;
    case stmk_return:
      if (!live.empty()) precede_exit(statement, true, live, 0);
      return;
    default: return;
  }
}

void cleanup_walk::walk_scope(statement_entry* block, bool gives_value) {
  scope_entered entered(&scopes, block);
  size_t mark = live.size();
  statement_entry* last;
  statement_entry** link = visit_block_statements(block, &last, [this](statement_entry* slot) { walk(slot); });
  if (live.size() > mark && !ends_in_jump(last)) {
    bool kept = gives_value && last && last->kind == stmk_expression && last->expr && !type_is_void(last->expr->type);
    variable_entry* value = kept ? make_local_temp(unqualified_type(last->expr->type)) : nullptr;
    if (value) last->expr = make_variable_assignment(value, last->expr);
    link = append_calls(link, live, mark, block->end_position);
    if (value) *link = make_expr_statement(make_variable_node(value));
  }
  live.resize(mark);
}

/* Every statement expression an evaluated part of the tree holds: operands, the elements of an
   aggregate initializer, a compound literal's value. */
void cleanup_walk::enter_statement_expressions(expr_node* node, traversal_block* block) {
  skip_unevaluated_sizeof(node, block);
  if (node->kind != enk_statement) return;
  auto* walk = reinterpret_cast<cleanup_walk*>(block->caller_word);
  block->skip_children = true;
  if (node->statement && node->statement->kind == stmk_block) walk->walk_scope(node->statement, true);
}

traversal_block cleanup_walk::expression_walk() {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = enter_statement_expressions;
  block.walk_constant_values = true;
  block.caller_word = reinterpret_cast<intptr_t>(this);
  return block;
}

void cleanup_walk::walk_expression(expr_node* node) {
  if (!node) return;
  traversal_block block = expression_walk();
  traverse_expr(node, &block);
}

void cleanup_walk::walk_initialization(dynamic_init* init) {
  if (!init) return;
  traversal_block block = expression_walk();
  traverse_dynamic_init(init, &block);
}

void cleanup_walk::precede_jumps() {
  for (auto& [jump, from] : jumps) {
    const cleanups& to = at_label[jump->part_a];
    size_t shared = 0;
    while (shared < from.size() && shared < to.size() && from[shared] == to[shared]) ++shared;
    if (shared < from.size()) precede_exit(jump, false, from, shared);
  }
}

void note_block_scope(statement_entry* statement, traversal_block* block) {
  if (statement->kind != stmk_block || !statement->part_b) return;
  if (const il_scope* scope = static_cast<block_record*>(statement->part_b)->scope)
    reinterpret_cast<std::set<const il_scope*>*>(block->caller_word)->insert(scope);
}

/* The scopes of the blocks the body's code runs, as the IL's own traversal finds them (the
   __typeof__ operands kept with the body for its messages are not among them). */
std::set<const il_scope*> blocks_that_run(il_scope* body_scope) {
  std::set<const il_scope*> scopes{body_scope};
  traversal_block block;
  clear_walk_callbacks(&block);
  block.statement_pre = note_block_scope;
  block.expr_pre = skip_unevaluated_sizeof;
  block.walk_constant_values = true;
  block.caller_word = reinterpret_cast<intptr_t>(&scopes);
  traverse_statement_list(first_in_block(body_scope->statement), &block);
  return scopes;
}

}  // namespace

void insert_cleanup_attribute_calls(il_scope* body_scope) {
  std::vector<const variable_entry*> variables;
  collect_cleanup_variables(body_scope, &variables);
  if (variables.empty() || !body_scope->statement) return;
  cleanup_walk walk(std::move(variables), body_scope);
  walk.walk_scope(body_scope->statement, false);
  walk.precede_jumps();
  // A variable the walk did not meet lies in an operand that never runs (of sizeof or
  // __typeof__), and so needs no call; one of a block that runs would never have its routine
  // called.
  if (walk.undeclared.empty()) return;
  std::set<const il_scope*> running = blocks_that_run(body_scope);
  for (const variable_entry* variable : walk.undeclared)
    if (running.count(variable->header.parent_scope))
      assertion_failed("insert_cleanup_attribute_calls:", "a variable of a block that runs was not met");
}
