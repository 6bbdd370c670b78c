/* Exits of statement expressions destroy the temporaries of the full expression around them
   that their evaluation has built so far. */
#include "compiler_core/parser/tqf/lower_il/statement_expression_exits.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"

#include <algorithm>
#include <set>

namespace {

// The jumps are only candidates until the walk is over: a label may be met after the goto that
// names it.
struct found_exits {
  std::vector<statement_entry*> exits;
  std::set<const void*> labels;
};

void note_exit(statement_entry* statement, traversal_block* block) {
  auto found = reinterpret_cast<found_exits*>(block->caller_word);
  // A computed goto is no exit: it destroys nothing it leaves, as for the objects of blocks.
  if (statement->kind == stmk_return || statement->kind == stmk_goto) found->exits.push_back(statement);
  // A goto holds its target in part_a as well, so comparing the two pointers matches a jump to its
  // label.
  if (statement->kind == stmk_label) found->labels.insert(statement->part_a);
}

/* `if (flag) { flag = 0; destruction; }` */
statement_entry* destruction_once(const pending_destruction& built) {
  statement_entry* test = cleanup_of(built);
  statement_entry* clear = make_expr_statement(flag_assignment(built.flag, 0));
  // The destruction is chained behind the clear before part_a is overwritten, as part_a is what
  // leads to it.
  clear->next = static_cast<statement_entry*>(test->part_a);
  test->part_a = block_of_chain(clear, clear);
  return test;
}

void note_statement_sought(statement_entry* statement, traversal_block* block) {
  if (statement == reinterpret_cast<statement_entry*>(block->caller_word)) block->stop = true;
}

}  // namespace

// The walk's stop flag doubles as the answer. The statement is matched by address, so an equal
// statement elsewhere does not count.
bool holds_statement(expr_node* construction, statement_entry* statement) {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.statement_pre = note_statement_sought;
  block.caller_word = reinterpret_cast<intptr_t>(statement);
  traverse_expr(construction, &block);
  return block.stop;
}

std::vector<statement_entry*> statement_expression_exits(void (*walk)(traversal_block*, void*), void* root) {
  found_exits found;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.statement_pre = note_exit;
  block.caller_word = reinterpret_cast<intptr_t>(&found);
  walk(&block, root);
  // A jump to a label of the statement expressions stays in the full expression.
  found.exits.erase(std::remove_if(found.exits.begin(), found.exits.end(),
                                   [&](const statement_entry* exit) {
                                     // Returns stay whatever labels were met; for `goto a; a: ;`
                                     // inside the walked tree the jump is dropped.
                                     return exit->kind == stmk_goto && found.labels.count(exit->part_a);
                                   }),
                    found.exits.end());
  return found.exits;
}

// Each exit node becomes a block that ends in the original statement. With `built` {t2, t1}, a
// return of a value to keep and t2's construction holding that return, the block reads: saved
// value, flagged destruction of t1, return.
void destroy_before_exits(const std::vector<statement_entry*>& exits, std::span<const pending_destruction> built,
                          std::span<expr_node* const> constructions) {
  if (built.empty()) return;
  if (constructions.size() != built.size()) assertion_failed("destroy_before_exits:", "unpaired constructions");
  for (statement_entry* exit : exits) {
    // From here `exit` is the enclosing block and `inner` the return or goto itself, so the kind
    // is read from `inner`.
    statement_entry* inner = wrap_statement_in_block(exit);
    statement_entry** link = &first_in_block(exit);
    if (inner->kind == stmk_return) {
      if (statement_entry* saved = save_returned_value(inner)) {
        *link = saved;
        // The destructions must follow the saving, since the returned expression may still read
        // the temporaries.
        link = &saved->next;
      }
    }
    for (size_t i = 0; i < built.size(); ++i) {
      // The construction's tree still reaches the exit by its old address, now the block's, so
      // `exit` is sought and not `inner`.
      if (holds_statement(constructions[i], exit)) continue;
      *link = destruction_once(built[i]);
      (*link)->start_position = inner->start_position;
      link = &(*link)->next;
    }
    *link = inner;
  }
}
