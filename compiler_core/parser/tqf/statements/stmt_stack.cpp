/* The structured-statement stack: pushes and pops with the reachability carried across,
   the statement lists that each level appends to, blocks, and the save and restore of the
   whole statement state around a nested function definition. */
#include "compiler_core/parser/tqf/statements/stmt_stack.h"

#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/block_marks.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/jump_lifetimes.h"
#include "compiler_core/parser/tqf/statements/vla_statements.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <vector>

reachability_state curr_reachability;

namespace {

/* Entry 0 of the current function's stack is at `container_pos`; a nested function definition
   starts its stack above the outer one's top entry. */
std::vector<struct_stmt_stack_entry> stack_entries;
int32_t container_pos = 0;
int32_t depth_stmt_stack = -1;

constexpr int32_t stack_increment = 30;

void ensure_room_for(int32_t index) {
  if (index < int32_t(stack_entries.size())) return;
  stack_entries.resize(stack_entries.size() + stack_increment);
}

bool is_loop_kind(uint32_t kind) { return kind == ssk_while || kind == ssk_do || kind == ssk_for; }

/* A condition that is a constant known to be true: through one bool conversion, then through
   commas to their second operand. */
bool condition_known_true(expr_node* condition) {
  if (!condition) return false;
  if (condition->kind == enk_operation && condition->operation.op == eok_bool_cast) condition = first_operand(condition);
  while (condition->kind == enk_operation && condition->operation.op == eok_comma) condition = second_operand(condition);
  if (condition->kind != enk_constant) return false;
  return constant_value_is_known(condition->constant) && !is_false_constant(condition->constant);
}

/* The list slot that receives the statements of the level. */
statement_entry** statement_list_slot(struct_stmt_stack_entry& entry, bool* inside_block) {
  *inside_block = false;
  if (entry.container) {
    *inside_block = true;
    return reinterpret_cast<statement_entry**>(&entry.container->part_a);
  }
  statement_entry* statement = entry.statement;
  switch (statement->kind) {
    case stmk_if:
      return reinterpret_cast<statement_entry**>((entry.flags1 & ssf1_else_part) ? &statement->part_b
                                                                               : &statement->part_a);
    case stmk_while:
    case stmk_do:
    case stmk_switch: return reinterpret_cast<statement_entry**>(&statement->part_a);
    case stmk_block:
      *inside_block = true;
      return reinterpret_cast<statement_entry**>(&statement->part_a);
    case stmk_for:
      if (entry.flags1 & ssf1_for_init_part) return &static_cast<for_loop_record*>(statement->part_b)->init_statement;
      return reinterpret_cast<statement_entry**>(&statement->part_a);
    case stmk_try: return &static_cast<try_record*>(statement->part_a)->statement;
    default: diag_internal_error("add_statement_list: bad stmt kind in struct stmt stack");
  }
}

statement_entry* last_of_chain(statement_entry* statement) {
  while (statement->next) statement = statement->next;
  return statement;
}

/* A level that is not a block and gets a second statement (or a chain) holds them in a block:
   one already there that opened no scope, else a new implicit one. */
void make_container(struct_stmt_stack_entry& entry, statement_entry** slot, bool reachable) {
  statement_entry* present = *slot;
  if (present && present->kind == stmk_block) {
    auto record = static_cast<block_record*>(present->part_b);
    if (!record->scope && !record->lifetime) {
      entry.container = present;
      entry.list_tail = present->part_a ? last_of_chain(static_cast<statement_entry*>(present->part_a)) : nullptr;
      if (reachable) record->flags |= blk_end_reachable;
      return;
    }
  }
  statement_entry* block = alloc_statement(stmk_block);
  static_cast<block_record*>(block->part_b)->flags |= blk_implicit;
  block->part_a = present;
  *slot = block;
  entry.container = block;
  entry.list_tail = present;
}

}  // namespace

void merge_reachability(reachability_state* into, const reachability_state& from) {
  bool after_noreturn;
  if (into->reachable && from.reachable) after_noreturn = into->after_noreturn_call && from.after_noreturn_call;
  else if (into->reachable) after_noreturn = into->after_noreturn_call;
  else if (from.reachable) after_noreturn = from.after_noreturn_call;
  else after_noreturn = false;
  into->reachable |= from.reachable;
  into->reached_normally |= from.reached_normally;
  into->unreachable_reported |= from.unreachable_reported;
  into->after_noreturn_call = after_noreturn;
}

void make_reachable() { curr_reachability = {true, true, false, false}; }
void make_unreachable() { curr_reachability = {false, false, false, false}; }

int32_t stmt_stack_depth() { return depth_stmt_stack; }

struct_stmt_stack_entry& stmt_stack_entry_at(int32_t depth) {
  if (depth < 0 || depth > depth_stmt_stack) diag_internal_error("struct_stmt_stack: entry out of range");
  return stack_entries[size_t(container_pos + depth)];
}

void clear_stmt_stack() { depth_stmt_stack = -1; }

void push_stmt_stack(statement_entry* statement, uint32_t kind, object_lifetime* lifetime, bool statement_expression) {
  ensure_room_for(container_pos + depth_stmt_stack + 1);
  struct_stmt_stack_entry* parent = depth_stmt_stack >= 0 ? &top_stmt_stack_entry() : nullptr;
  uint8_t flags1 = statement_expression ? uint8_t(ssf1_statement_expression_block | ssf1_in_statement_expression) : 0;
  if (parent && (parent->flags1 & ssf1_in_statement_expression)) flags1 |= ssf1_in_statement_expression;
  if (parent) flags1 |= parent->flags1 & ssf1_holds_statements;
  ++depth_stmt_stack;
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  entry = {};
  entry.kind = kind;
  entry.flags1 = flags1;
  entry.statement = statement;
  entry.curr_block_object_lifetime = lifetime;
  entry.scope_depth = -1;
  entry.position = null_source_position;
  entry.saved_state = curr_reachability;
  if (kind == ssk_block) {
    uint8_t block_flags = statement_expression ? uint8_t(cbf_statement_expression) : 0;
    if (parent && parent->kind == ssk_try) block_flags |= cbf_try;
    entry.block_start = add_block_start_descr(block_flags, cplusplus_mode() ? lifetime : nullptr);
  }
  if (is_loop_kind(kind)) make_reachable();
}

void pop_stmt_stack() {
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  merge_reachability(&entry.exit_state, curr_reachability);
  entry.container = nullptr;
  entry.list_tail = nullptr;
  switch (entry.kind) {
    case ssk_switch: {
      auto record = static_cast<switch_record*>(entry.statement->part_b);
      merge_reachability(&entry.exit_state, record->default_case ? curr_reachability : entry.saved_state);
      curr_reachability = entry.exit_state;
      break;
    }
    case ssk_if:
      if (!(entry.flags1 & ssf1_else_part) && !condition_known_true(entry.statement->expr))
        merge_reachability(&entry.exit_state, entry.saved_state);
      curr_reachability = entry.exit_state;
      break;
    case ssk_while:
    case ssk_do:
    case ssk_for:
      if (condition_known_true(entry.statement->expr) || !entry.statement->expr) make_unreachable();
      else if (entry.kind != ssk_do) merge_reachability(&curr_reachability, entry.saved_state);
      break;
    default: curr_reachability = entry.exit_state; break;
  }
  reachability_state after = curr_reachability;
  if (depth_stmt_stack > 0) {
    struct_stmt_stack_entry& parent = stmt_stack_entry_at(depth_stmt_stack - 1);
    bool own_scope = entry.kind == ssk_block && entry.scope_depth >= 0;
    if (!own_scope) parent.flags1 = uint8_t((parent.flags1 & ~ssf1_holds_statements) | (entry.flags1 & ssf1_holds_statements));
    uint8_t passed = entry.kind == ssk_switch ? uint8_t(ssf2_label_inside) : uint8_t(ssf2_label_inside | ssf2_case_seen);
    parent.flags2 |= entry.flags2 & passed;
  }
  if (entry.kind == ssk_block) {
    // In C++ the block's end closes the lifetime segments its labels opened.
    add_block_end_descr(entry.block_start);
    if (cplusplus_mode()) {
      entry.curr_block_object_lifetime = curr_object_lifetime;
      terminate_curr_block_object_lifetime(entry);
    }
  }
  label_entry* break_label = entry.break_label;
  control_flow_descr* break_gotos = entry.break_gotos;
  bool is_switch = entry.kind == ssk_switch;
  // A block's own scope is still open; it renews its parent's segment once that is closed.
  statement_entry* renewing = cplusplus_mode() && entry.kind != ssk_block ? entry.statement : nullptr;
  --depth_stmt_stack;
  if (renewing) renew_lifetime_segment_after(renewing);
  if (!break_label) return;
  if (depth_stmt_stack < 0) assertion_failed("pop_stmt_stack:", "break label outside any statement");
  define_compiler_label(break_gotos, break_label);
  if (is_switch) curr_reachability = after;
}

attribute_entry* add_statement_list(statement_entry* statements, bool reachable) {
  if (depth_stmt_stack < 0) diag_internal_error("add_statement_list: struct_stmt_stack is empty");
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  bool inside_block;
  statement_entry** slot = statement_list_slot(entry, &inside_block);
  if (!inside_block && (*slot || statements->next)) {
    make_container(entry, slot, reachable);
    slot = reinterpret_cast<statement_entry**>(&entry.container->part_a);
  }
  if (!*slot) {
    *slot = statements;
  } else {
    if (!entry.list_tail) entry.list_tail = last_of_chain(*slot);
    entry.list_tail->next = statements;
  }
  entry.list_tail = last_of_chain(statements);
  attribute_entry* attributes = entry.pending_attributes;
  if (!attributes) return nullptr;
  if (statements->kind == stmk_label) {
    entry.pending_attributes = nullptr;
    return attributes;
  }
  if (cplusplus_mode() && statements->kind != stmk_declaration) {
    entry.pending_attributes = nullptr;
    attach_declaration_attributes(attributes, statements, iek_statement);
    return nullptr;
  }
  diag_internal_error("add_statement_list: attributes left on a statement");
}

statement_entry* start_block_statement(bool implicit, bool statement_expression, object_lifetime* lifetime) {
  statement_entry* block = alloc_statement(stmk_block);
  auto record = static_cast<block_record*>(block->part_b);
  if (statement_expression) {
    record->flags |= blk_statement_expression;
    block->start_position = curr_token.start;
  } else {
    if (implicit) record->flags |= blk_implicit;
    else block->start_position = take_statement_start();
    add_statement_list(block, curr_reachability.reachable);
    top_stmt_stack_entry().flags1 |= ssf1_holds_statements;
  }
  if (implicit && lexical_settings.cfront_2_1) unsupported_mode("start_block_statement", "cfront 2.1 compatibility");
  if (!implicit) process_bound_pragmas(nullptr, block);
  bool for_loop_body = stmt_stack_depth() >= 0 && top_stmt_stack_entry().kind == ssk_for;
  push_block_scope_with_lifetime(lifetime);
  // A C++ loop body may not declare again what its for-init declaration declared.
  if (for_loop_body) scope_stack[scope_depth].flags[1] |= sf1_for_init_block;
  // In C++ the block's entry carries the lifetime its scope opened.
  push_stmt_stack(block, ssk_block, cplusplus_mode() ? curr_object_lifetime : lifetime, statement_expression);
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  entry.scope_depth = scope_depth;
  entry.flags1 &= uint8_t(~ssf1_holds_statements);
  return block;
}

void end_block_statement(statement_entry* block) {
  auto record = static_cast<block_record*>(block->part_b);
  if (curr_reachability.reachable) record->flags |= blk_end_reachable;
  else record->flags &= uint8_t(~blk_end_reachable);
  if (curr_reachability.reachable && vlas_released_explicitly()) release_vlas_at_block_end();
  pop_stmt_stack();
  if (il_scope* scope = scope_stack[scope_depth].il_scope_value) {
    record->scope = scope;
    scope->statement = block;
  }
  pop_scope();
  if (cplusplus_mode() && !(record->flags & blk_statement_expression)) renew_lifetime_segment_after(block);
}

void save_struct_stmt_stack(saved_statement_state* record) {
  ensure_room_for(container_pos + depth_stmt_stack + 1);
  record->container_pos = container_pos;
  record->depth = depth_stmt_stack;
  record->reachability = curr_reachability;
  record->descriptors_head = control_flow_head;
  record->descriptors_tail = control_flow_tail;
  record->fixups_head = control_flow_fixups;
  container_pos += depth_stmt_stack + 1;
  depth_stmt_stack = -1;
  control_flow_head = control_flow_tail = control_flow_fixups = nullptr;
}

void restore_struct_stmt_stack(const saved_statement_state* record) {
  if (record->container_pos < 0 || record->container_pos > int32_t(stack_entries.size()))
    diag_internal_error("restore_struct_stmt_stack: saved container_pos out of range");
  if (record->depth < -1 || record->container_pos + record->depth >= int32_t(stack_entries.size()))
    diag_internal_error("restore_struct_stmt_stack: saved depth_stmt_stack out of range");
  container_pos = record->container_pos;
  depth_stmt_stack = record->depth;
  curr_reachability = record->reachability;
  control_flow_head = record->descriptors_head;
  control_flow_tail = record->descriptors_tail;
  control_flow_fixups = record->fixups_head;
}

bool in_statement_expression() {
  return depth_stmt_stack >= 0 && (top_stmt_stack_entry().flags1 & ssf1_in_statement_expression);
}

void add_entity_to_declaration_statement(symbol_entry* symbol) {
  if (depth_stmt_stack < 0) return;
  statement_entry* declaration = top_stmt_stack_entry().declaration_statement;
  if (!declaration) return;
  bool in_local = false;
  int32_t depth = find_declaring_scope(symbol, &in_local);
  if (depth < 0) return;
  uint8_t kind = scope_stack[depth].kind;
  if (kind != sk_block && kind != sk_function_body) return;
  int32_t saved_region = curr_il_region;
  set_current_il_region(scope_stack[depth].region);
  auto record = static_cast<declared_entity*>(alloc_local_il(sizeof(declared_entity)));
  set_current_il_region(saved_region);
  record->next = nullptr;
  record->entity = il_entry_and_kind_for_symbol(symbol, &record->entry_kind);
  auto slot = reinterpret_cast<declared_entity**>(&declaration->part_a);
  while (*slot) slot = &(*slot)->next;
  *slot = record;
}

source_position take_statement_start() {
  if (depth_stmt_stack < 0) return curr_token.start;
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  if (!entry.has_pending_start) return curr_token.start;
  entry.has_pending_start = false;
  return entry.pending_start;
}

void set_pending_statement_start() {
  struct_stmt_stack_entry& entry = top_stmt_stack_entry();
  if (entry.has_pending_start) return;
  entry.has_pending_start = true;
  entry.pending_start = curr_token.start;
}

void reset_structured_statement_stack() {
  std::vector<struct_stmt_stack_entry>().swap(stack_entries);
  container_pos = 0;
  depth_stmt_stack = -1;
  curr_reachability = {};
}
