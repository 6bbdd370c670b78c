/* The temporaries walk: operands are visited in evaluation order, and every initialization
   bound to the current lifetime is moved in the destruction list in front of the one completed
   before it. Where two operands of one operation both make temporaries and the language fixes no
   order between them (call arguments, the operands of most operators), the temporaries of the
   operands from the first to the last of them are marked unordered; "&&", "||", "," and "?:"
   fix the order. */
#include "compiler_core/parser/tqf/exprutil/temporaries_order.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"

namespace {

struct temporaries_walk {
  traversal_block block;
  bool found_temporaries = false;
  bool unordered = false;
  bool reorder = true;
  dynamic_init* last_processed = nullptr;
};

temporaries_walk* walk_of(traversal_block* block) { return reinterpret_cast<temporaries_walk*>(block->caller_word); }

/* Whether any operand made temporaries. */
bool walk_operand_list(expr_node* first, temporaries_walk* walk, bool ordered) {
  bool on_entry = walk->found_temporaries;
  bool saved_unordered = walk->unordered;
  expr_node* first_with_temporaries = nullptr;
  bool any = false;
  for (expr_node* operand = first; operand; operand = operand->next) {
    walk->found_temporaries = false;
    traverse_expr(operand, &walk->block);
    if (!walk->found_temporaries) continue;
    any = true;
    if (!first_with_temporaries) {
      if (!walk->unordered) first_with_temporaries = operand;
      continue;
    }
    if (ordered) continue;
    bool saved_reorder = walk->reorder;
    walk->unordered = true;
    walk->reorder = false;
    for (expr_node* again = first_with_temporaries;; again = again->next) {
      traverse_expr(again, &walk->block);
      if (again == operand) break;
    }
    walk->unordered = saved_unordered;
    walk->reorder = saved_reorder;
  }
  walk->found_temporaries = on_entry || any;
  walk->unordered = saved_unordered;
  return any;
}

dynamic_init** link_to(dynamic_init* record, object_lifetime* lifetime) {
  dynamic_init** link = &lifetime->destructions;
  while (*link && *link != record) link = &(*link)->destruction_link;
  return *link ? link : nullptr;
}

/* The record goes directly in front of the one completed before it. */
void update_last_processed_dynamic_init(dynamic_init* record, temporaries_walk* walk) {
  if (!walk->reorder || !curr_object_lifetime || record->destructions_lifetime != curr_object_lifetime) return;
  dynamic_init* previous = walk->last_processed;
  if (previous && previous != record && record->destruction_link != previous) {
    dynamic_init** link = link_to(record, curr_object_lifetime);
    if (!link) assertion_failed("update_last_processed_dynamic_init:", "dip not found");
    *link = record->destruction_link;
    dynamic_init** insert = link_to(previous, curr_object_lifetime);
    if (!insert) assertion_failed("update_last_processed_dynamic_init:", "insert point not found");
    record->destruction_link = previous;
    *insert = record;
  }
  walk->last_processed = record;
}

/* A new-expression's arguments are evaluated before its initializer, but the temporaries of
   both end together: when both make temporaries, all of them are unordered. The record of the
   storage to give back if the initialization throws ends with the temporaries too. */
void walk_new_or_delete(new_delete_record* record, temporaries_walk* walk) {
  bool saved_unordered = walk->unordered;
  bool on_entry = walk->found_temporaries;
  bool arguments_made = walk_operand_list(record->arguments, walk, false);
  dynamic_init* allocated = record->inits[1];
  if (allocated) {
    if (walk->unordered) allocated->flags[0] |= tif_unordered;
    update_last_processed_dynamic_init(allocated, walk);
    arguments_made = true;
  }
  walk->found_temporaries = false;
  walk->unordered = walk->unordered || arguments_made;
  traverse_dynamic_init(record->inits[0], &walk->block);
  bool initializer_made = walk->found_temporaries;
  if (arguments_made && initializer_made && !saved_unordered) {
    bool saved_reorder = walk->reorder;
    walk->unordered = true;
    walk->reorder = false;
    for (expr_node* argument = record->arguments; argument; argument = argument->next) traverse_expr(argument, &walk->block);
    if (allocated) allocated->flags[0] |= tif_unordered;
    walk->reorder = saved_reorder;
  }
  walk->unordered = saved_unordered;
  walk->found_temporaries = on_entry || arguments_made || initializer_made;
}

bool fixes_operand_order(uint8_t op) {
  return op == eok_land || op == eok_lor || op == eok_comma || op == eok_question;
}

void expr_pre(expr_node* node, traversal_block* block) {
  temporaries_walk* walk = walk_of(block);
  switch (node->kind) {
    case enk_operation:
      walk_operand_list(node->operation.operands, walk, fixes_operand_order(node->operation.op));
      block->skip_children = true;
      return;
    case enk_new_delete:
      walk_new_or_delete(node->new_delete, walk);
      block->skip_children = true;
      return;
    case enk_statement: block->skip_children = true; return;
    default: return;
  }
}

void dynamic_init_pre(dynamic_init* record, traversal_block* block) {
  temporaries_walk* walk = walk_of(block);
  if (record->kind == dik_constructor) {
    walk_operand_list(record->constructor.arguments, walk, false);
    block->skip_children = true;
  }
  if (!record->destructions_lifetime) return;
  walk->found_temporaries = true;
  if (walk->unordered) record->flags[0] |= tif_unordered;
}

void dynamic_init_post(dynamic_init* record, traversal_block* block) {
  update_last_processed_dynamic_init(record, walk_of(block));
}

void prepare(temporaries_walk* walk) {
  clear_walk_callbacks(&walk->block);
  walk->block.expr_pre = expr_pre;
  walk->block.dynamic_init_pre = dynamic_init_pre;
  walk->block.dynamic_init_post = dynamic_init_post;
  walk->block.caller_word = reinterpret_cast<intptr_t>(walk);
}

}  // namespace

void order_temporaries_of_expr(expr_node* node) {
  temporaries_walk walk;
  prepare(&walk);
  traverse_expr(node, &walk.block);
}

void order_temporaries_of_dynamic_init(dynamic_init* record) {
  temporaries_walk walk;
  prepare(&walk);
  traverse_dynamic_init(record, &walk.block);
}
