/* C++ object lifetimes of jumps and labels: a goto and a label each name the lifetime they
   belong to, so the lowering knows which objects a jump leaves; a label inside a block starts a
   new segment of the block's lifetime; at a block's end the segments are closed and jumps that
   named a lifetime that turned out to destroy nothing name the one around it instead. */
#include "compiler_core/parser/tqf/statements/jump_lifetimes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"

namespace {

// The lifetime of a goto or label is kept in part_b of its statement, and this code keeps that
// field right while blocks open and close. A label marks the blocks around it and starts a segment
// in the innermost one; the outer blocks start theirs through renew_lifetime_segment_after once
// the statement holding the label is complete. At the block's end
// fixup_curr_block_labels_and_gotos pops those segments and moves jumps off lifetimes that destroy
// nothing. The statement stack, the object lifetime stack and the control flow list must stay in
// step, which the assertions check.
bool is_jump_or_label(const control_flow_descr* descr) {
  return descr->kind == cfk_goto || descr->kind == cfk_label;
}

/* The gotos and labels recorded after `block_start` that name `from` name `to` now. */
void retarget_jumps(const control_flow_descr* block_start, const object_lifetime* from, object_lifetime* to) {
  for (control_flow_descr* descr = block_start->next; descr; descr = descr->next) {
    // The kind is tested before the cast, since `link` is read as a statement only for gotos and
    // labels.
    if (!is_jump_or_label(descr)) continue;
    auto statement = static_cast<statement_entry*>(descr->link);
    if (statement->part_b == from) statement->part_b = to;
  }
}

bool can_hold_jumps(const object_lifetime* lifetime) {
  return lifetime->kind == olk_block || lifetime->kind == olk_block_after_label || lifetime->kind == olk_try_block;
}

void open_segment(struct_stmt_stack_entry& entry, statement_entry* bound_to) {
  // The block's lifetime has to be bound before the push: terminate_curr_block_object_lifetime
  // insists that it is the current one, and the new segment takes that place.
  terminate_curr_block_object_lifetime(entry);
  entry.curr_block_object_lifetime = push_object_lifetime(iek_statement, bound_to, olk_block_after_label);
  entry.flags1 &= uint8_t(~ssf1_label_needs_lifetime_segment);
}

}  // namespace

void terminate_curr_block_object_lifetime(struct_stmt_stack_entry& entry) {
  object_lifetime* lifetime = entry.curr_block_object_lifetime;
  // Nothing is done for a segment started by a label, a lifetime already bound to an entity, or
  // one that destroys nothing, so repeated calls do no harm.
  if (!lifetime || lifetime->kind != olk_block || lifetime->entity || is_useless_object_lifetime(lifetime)) return;
  if (lifetime != curr_object_lifetime)
    assertion_failed("terminate_curr_block_object_lifetime:", "not at top of lifetime stack");
  if (!entry.statement || entry.statement->kind != stmk_block)
    assertion_failed("terminate_curr_block_object_lifetime:", "expected a block statement");
  // This call is expected to bind the lifetime as it makes the scope, which is why `entity` is
  // tested again afterwards.
  ensure_il_scope_at_depth(scope_depth);
  if (!lifetime->entity)
    assertion_failed("terminate_curr_block_object_lifetime:", "scope stack out of sync with struct stmt stack");
}

object_lifetime* common_object_lifetime(object_lifetime* first, object_lifetime* second) {
  // The outer loop climbs from `first`, so the first match is the nearest. If A and D both lie in
  // B, A is found nowhere above D, then B is, and B is returned.
  for (object_lifetime* outer = first; outer; outer = outer->parent)
    for (object_lifetime* candidate = second; candidate; candidate = candidate->parent)
      if (candidate == outer) return outer;
  assertion_failed("common_object_lifetime:", "no lifetime encloses both");
}

void fixup_curr_block_labels_and_gotos(control_flow_descr* block_start) {
  if (block_start->block_flags & cbf_switch_body) return;
  object_lifetime* block_lifetime = block_start->lifetime;
  if (!block_lifetime || block_lifetime->kind != olk_block)
    assertion_failed("fixup_curr_block_labels_and_gotos:", "block without a block lifetime");
  bool has_jumps = (block_start->block_flags & cbf_contains_label) || block_start->goto_count;
  bool useful_segment = false;
  while (curr_object_lifetime != block_lifetime) {
    object_lifetime* segment = curr_object_lifetime;
    if (!segment || segment->kind != olk_block_after_label)
      diag_internal_error("fixup_curr_block_labels_and_gotos: unexpected lifetime above the block's");
    // The parent is needed after the segment has been popped, so it is fetched first.
    object_lifetime* parent = segment->parent;
    // Segments go innermost first, so jumps can move down several steps: if S2 lies in S1 and both
    // are useless, a goto naming S2 names S1 and then the lifetime below it.
    if (pop_object_lifetime()) useful_segment = true;
    else if (has_jumps) retarget_jumps(block_start, segment, parent);
  }
  bool outermost = !block_start->parent;
  // The block's own lifetime stays as it is when no jump could name it, when the block is
  // outermost or a handler, or when it or one of its segments has something to destroy.
  if (!has_jumps || outermost || (block_start->block_flags & cbf_handler) || useful_segment ||
      !is_useless_object_lifetime(block_lifetime))
    return;
  object_lifetime* parent = block_lifetime->parent;
  if (!parent || !can_hold_jumps(parent))
    diag_internal_error("fixup_curr_block_labels_and_gotos: bad parent of curr block lifetime");
  retarget_jumps(block_start, block_lifetime, parent);
  block_start->lifetime = nullptr;
}

void forget_jump_lifetimes() {
  for (control_flow_descr* descr = control_flow_head; descr; descr = descr->next)
    if (is_jump_or_label(descr)) static_cast<statement_entry*>(descr->link)->part_b = nullptr;
  // Gotos on the fix-up list are kept apart from the main list, so they must be cleared
  // separately.
  for (control_flow_descr* descr = control_flow_fixups; descr; descr = descr->next)
    static_cast<statement_entry*>(descr->link)->part_b = nullptr;
}

void open_lifetime_segment_at_label(statement_entry* label) {
  for (int32_t depth = stmt_stack_depth(); depth >= 0; --depth) {
    struct_stmt_stack_entry& entry = stmt_stack_entry_at(depth);
    if (entry.kind == ssk_try) break;
    if (entry.kind != ssk_block) continue;
    // Each enclosing block is marked, up to a try or a handler block. For a label in a block
    // inside a loop, open_segment below clears the mark of the inner block at once, while the
    // block around the loop keeps its mark until the loop is finished.
    entry.flags1 |= ssf1_label_needs_lifetime_segment;
    if (entry.flags1 & ssf1_handler_block) break;
  }
  struct_stmt_stack_entry& top = top_stmt_stack_entry();
  if (top.kind == ssk_block) open_segment(top, label);
}

void renew_lifetime_segment_after(statement_entry* structured) {
  if (stmt_stack_depth() < 0) return;
  struct_stmt_stack_entry& top = top_stmt_stack_entry();
  if (top.kind == ssk_block && (top.flags1 & ssf1_label_needs_lifetime_segment)) open_segment(top, structured);
}
