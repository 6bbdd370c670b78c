/* Insertion of generated statements and expressions at insert locations. A location follows
   what it inserted: after a statement it moves onto the new statement, before an expression it
   stays in front of the original, after an expression it stays behind the inserted code, so
   several insertions at one location keep their order. */
#include "compiler_core/parser/tqf/lower_il/insert_location.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lower_il/expression_rules.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

// These are the default positions for generated statements: insert_positioned_expr_statement
// stamps the first as the start and the second as both the end and the third position, unless the
// location's options choose otherwise.
source_position curr_source_position = null_source_position;
source_position curr_end_source_position = null_source_position;

namespace {

// A range test: the three expression kinds must stay adjacent, with ilk_before_expr lowest and
// ilk_empty_expr highest.
bool is_expr_location(int32_t kind) { return kind >= ilk_before_expr && kind <= ilk_empty_expr; }

statement_entry* target_statement(const insert_location* location) {
  return static_cast<statement_entry*>(location->target);
}

expr_node* target_expr(const insert_location* location) { return static_cast<expr_node*>(location->target); }

block_record* block_of(statement_entry* block) { return static_cast<block_record*>(block->part_b); }

/* Re-initialises `node` in place as the comma of `first` then `second`; the comma keeps the
   node's result-not-used mark and its link to the next operand. */
void make_comma_in_place(expr_node* node, expr_node* first, expr_node* second) {
  first->next = second;
  // Ends the operand list at two. The comma takes its type and lvalue-ness from `second`, so code
  // inserted behind an expression changes the type of the whole.
  second->next = nullptr;
  reinit_as_operation(node, eok_comma, second->type, is_lvalue(second), first);
}

/* The initialization statements right after an inserted statement learn that code now runs
   before them. */
void flag_following_initializations(statement_entry* statement) {
  // Initializations are not flagged when the inserted statement is itself one. Declarations are
  // stepped over and any other kind ends the run: with S inserted before D, I1, I2, E, I3, only I1
  // and I2 are flagged.
  if (statement->kind == stmk_lowered_init) return;
  for (statement_entry* next = statement->next; next; next = next->next) {
    if (next->kind == stmk_lowered_init) {
      if (auto init = static_cast<dynamic_init*>(next->part_a)) init->flags[0] |= dif0_code_inserted_before;
    } else if (next->kind != stmk_declaration) {
      return;
    }
  }
}

/* Keeps the value of `expression` in a temporary so that code inserted after the returned
   assignment cannot change what the expression yields. */
expr_node* save_value_for_insertion(expr_node* expression) {
  // In an integer `x != 0` only the operand that is not constant needs saving, and the comparison
  // is left to run on the saved value: `(t = x, t) != 0`.
  if (is_operation(expression, eok_ne) && expression->operation.type_kind == tk_integer) {
    expr_node* left = first_operand(expression);
    expr_node* right = second_operand(expression);
    if (right->kind == enk_constant) return save_value_for_insertion(left);
    if (left->kind == enk_constant) return save_value_for_insertion(right);
  }
  variable_entry* temporary = get_temp(expression->type);
  // The contents move to a new node because `expression` itself is about to become the comma `(t =
  // moved, t)`. Whatever points at `expression` then finds the comma without being relinked.
  expr_node* moved = make_wrapping_expr_node(expression);
  expr_node* assignment = make_operator_node(eok_assign, moved->type, make_variable_lvalue_node(temporary));
  first_operand(assignment)->next = moved;
  make_comma_in_place(expression, assignment, make_variable_node(temporary));
  return assignment;
}

// An empty block that has a position does not count as empty, so insert_statement_list keeps it.
bool is_empty_block(statement_entry* statement) {
  return statement->kind == stmk_block && !statement->part_a && !has_position(&block_of(statement)->position);
}

void copy_three_positions(statement_entry* from, statement_entry* to) {
  to->start_position = from->start_position;
  to->end_position = from->end_position;
  to->third_position = from->third_position;
}

}  // namespace

void reset_current_source_positions() {
  curr_source_position = null_source_position;
  curr_end_source_position = null_source_position;
}

void init_insert_location(insert_location* location, int32_t kind) {
  // Relies on ilk_after_statement being the lowest kind and ilk_empty_expr the highest.
  if (kind < ilk_after_statement || kind > ilk_empty_expr) assertion_failed("init_insert_location:", "bad kind");
  location->kind = kind;
  location->target = nullptr;
  location->inserted = false;
  location->options = 0;
  location->start_position = null_source_position;
  location->end_position = null_source_position;
}

// Also clears the options and positions through init_insert_location, so a caller that wants them
// must set them afterwards.
void set_insert_location(statement_entry* statement, insert_location* location) {
  if (!statement) assertion_failed("set_insert_location:", "NULL stmt");
  init_insert_location(location, ilk_after_statement);
  location->target = statement;
}

void set_block_start_insert_location(statement_entry* block, insert_location* location) {
  if (!block) assertion_failed("set_block_start_insert_location:", "NULL stmt");
  if (block->kind != stmk_block) assertion_failed("set_block_start_insert_location:", "stmt not block");
  init_insert_location(location, ilk_block_start);
  location->target = block;
}

// The target stays null until the first insertion. That statement is linked to nothing and the
// location moves onto it, so inserting A then B gives the chain A, B, and the caller has to hold
// on to A.
void set_detached_insert_location(insert_location* location) { init_insert_location(location, ilk_detached); }

void set_before_expr_insert_location(expr_node* expression, insert_location* location) {
  init_insert_location(location, ilk_before_expr);
  location->target = expression;
}

// There is no target yet: insert_expr adopts the first expression as the target, and its node
// stays the root of everything inserted later.
void set_empty_expr_insert_location(insert_location* location) { init_insert_location(location, ilk_empty_expr); }

void set_after_expr_insert_location(expr_node* expression, insert_location* location) {
  init_insert_location(location, ilk_after_expr);
  location->target = expression;
  // When nobody reads the value, insertions go straight behind the expression, and the resulting
  // comma may have another type.
  if ((expression->flags & enf_result_not_used) || type_is_void(expression->type)) return;
  // The tree is rewritten here, before anything is inserted. The target becomes the assignment,
  // not the whole comma, so inserting g() after a used f() gives `((t = f(), g()), t)` and the
  // value is still that of f().
  location->target = save_value_for_insertion(expression);
}

void insert_statement_full(statement_entry* statement, insert_location* location, bool lower_first) {
  // Saved because set_insert_location below clears all three.
  uint8_t options = location->options;
  source_position start = location->start_position;
  source_position end = location->end_position;
  if (lower_first) {
    if (statement->expr) fixup_walk(statement->expr);
    // A for loop keeps its step in its record, not in `expr`, so it needs a walk of its own. The
    // loop's initialization and body are not walked here.
    if (statement->kind == stmk_for) {
      if (expr_node* step = static_cast<for_loop_record*>(statement->part_b)->step) fixup_walk(step);
    }
  }
  if (is_expr_location(location->kind)) {
    // Only the expression is used at an expression location and the statement around it is
    // dropped, so labels, gotos and blocks cannot go there.
    if (statement->kind != stmk_expression)
      assertion_failed("insert_statement_full:", "cannot insert non-expr statement");
    insert_expr(statement->expr, location);
    return;
  }
  switch (location->kind) {
    case ilk_after_statement: {
      statement_entry* anchor = target_statement(location);
      statement->next = anchor->next;
      anchor->next = statement;
      break;
    }
    // Only the first insertion takes this path, since the location then follows the new statement:
    // inserting A and B into `{X}` gives `{A, B, X}`.
    case ilk_block_start: {
      statement_entry* block = target_statement(location);
      statement->next = static_cast<statement_entry*>(block->part_a);
      block->part_a = statement;
      break;
    }
    case ilk_detached: break;
    default: assertion_failed("insert_statement_full:", "bad insert location kind");
  }
  set_insert_location(statement, location);
  location->options = options;
  location->start_position = start;
  location->end_position = end;
  // Must come after the linking, because it follows the new statement's `next`.
  flag_following_initializations(statement);
  location->inserted = true;
}

// Lowers nothing itself: the expression must already have been through fixup_walk if it needs it.
void insert_expr(expr_node* expression, insert_location* location) {
  if (!is_expr_location(location->kind)) assertion_failed("insert_expr:", "insert location is not expr insert");
  if (!expression) assertion_failed("insert_expr:", "NULL expr");
  if (location->kind == ilk_empty_expr) {
    location->kind = ilk_after_expr;
    location->target = expression;
    location->inserted = true;
    return;
  }
  expr_node* target = target_expr(location);
  // `target` is turned into the comma in place, so its old contents must be moved out first.
  expr_node* moved = make_wrapping_expr_node(target);
  if (location->kind == ilk_before_expr) {
    make_comma_in_place(target, expression, moved);
    // Moving the target onto the wrapped original keeps the order: E becomes `(I1, E)`, then `(I1,
    // (I2, E))`, and the whole still yields E.
    location->target = moved;
  } else {
    // The target stays the outermost node, so further insertions wrap it again: `(E, I1)`, then
    // `((E, I1), I2)`.
    make_comma_in_place(target, moved, expression);
  }
  location->inserted = true;
}

statement_entry* insert_expr_statement(expr_node* expression, insert_location* location) {
  if (is_expr_location(location->kind)) {
    fixup_walk(expression);
    insert_expr(expression, location);
    // At an expression location there is no statement to give back, so callers must expect null.
    return nullptr;
  }
  statement_entry* statement = make_expr_statement(expression);
  insert_statement_full(statement, location, true);
  statement->flags |= stmf_position_less;
  return statement;
}

statement_entry* insert_positioned_expr_statement(expr_node* expression, insert_location* location) {
  // The block's first statement, before the insertion puts the new one in front of it.
  statement_entry* first_in_block = location->kind == ilk_block_start
                                        ? static_cast<statement_entry*>(target_statement(location)->part_a)
                                        : nullptr;
  statement_entry* statement = insert_expr_statement(expression, location);
  if (!statement) return nullptr;
  // insert_statement_full puts the options back after moving the location, so they can still be
  // read here.
  uint8_t options = location->options;
  statement->flags &= uint8_t(~stmf_position_less);
  if (options & ilo_position_less) {
    statement->flags |= stmf_position_less;
  } else if (first_in_block && (options & ilo_take_block_positions)) {
    copy_three_positions(first_in_block, statement);
    first_in_block->flags |= stmf_position_less;
  } else if (options & ilo_take_block_positions) {
    // Reached when the block was empty or the location has already moved past its start, so there
    // are no positions to take.
    statement->flags |= stmf_position_less;
  } else {
    statement->start_position = curr_source_position;
    statement->end_position = statement->third_position = curr_end_source_position;
  }
  if (options & ilo_carries_positions) {
    statement->start_position = location->start_position;
    statement->end_position = statement->third_position = location->end_position;
    // The positions were for one statement: the ones after it at this location have none.
    location->options = uint8_t((options & ~ilo_carries_positions) | ilo_position_less);
  }
  return statement;
}

statement_entry* insert_assignment(expr_node* lvalue, uint8_t op, expr_node* expression, insert_location* location) {
  if (!is_lvalue(lvalue)) assertion_failed("insert_assignment:", "left operand is not an lvalue");
  // Only an array assignment may name its source as an lvalue; otherwise the right operand must
  // already be a value.
  if (is_lvalue(expression) && op != eok_array_assign)
    assertion_failed("insert_assignment:", "right operand is an lvalue");
  return insert_expr_statement(build_assignment_node(lvalue, op, expression), location);
}

statement_entry* insert_variable_assignment(variable_entry* variable, expr_node* expression,
                                            insert_location* location) {
  return insert_expr_statement(make_variable_assignment(variable, expression), location);
}

void insert_label_statement(label_entry* label, insert_location* location) {
  statement_entry* statement = alloc_statement(stmk_label);
  statement->part_a = label;
  // The label keeps one statement, so inserting the same label twice would leave it naming the
  // later one.
  label->statement = statement;
  insert_statement_full(statement, location, true);
}

void insert_goto_statement(label_entry* label, insert_location* location) {
  statement_entry* statement = alloc_statement(stmk_goto);
  statement->part_a = label;
  insert_statement_full(statement, location, true);
}

void insert_statement_list(statement_entry* statements, insert_location* location) {
  // A lone block is only a wrapper, and its statements are inserted without it. One with a scope
  // is refused because the scope would be lost with the wrapper.
  if (statements && statements->kind == stmk_block && !statements->next) {
    if (block_of(statements)->scope) assertion_failed("insert_statement_list:", "block has a scope");
    statements = static_cast<statement_entry*>(statements->part_a);
  }
  for (statement_entry* statement = statements; statement;) {
    statement_entry* next = statement->next;
    // The next statement was read first because insertion relinks this one. The link is cleared
    // because a detached location does not set it.
    statement->next = nullptr;
    // The expressions go in as they are, without a lowering walk.
    if (!is_empty_block(statement)) insert_statement_full(statement, location, false);
    statement = next;
  }
}

statement_entry* block_of_chain(statement_entry* statements, const statement_entry* source) {
  statement_entry* block = alloc_statement(stmk_block);
  block->start_position = source->start_position;
  block->end_position = source->end_position;
  static_cast<block_record*>(block->part_b)->position = source->start_position;
  // `statements` may be null, which makes an empty block for the caller to fill.
  first_in_block(block) = statements;
  return block;
}

// Null for an empty block. Nested blocks are not entered: for `{a; {b; c;}}` the answer is the
// inner block.
statement_entry* last_statement_in_block(statement_entry* block) {
  if (block->kind != stmk_block) assertion_failed("last_statement_in_block:", "statement not block");
  auto statement = static_cast<statement_entry*>(block->part_a);
  while (statement && statement->next) statement = statement->next;
  return statement;
}
