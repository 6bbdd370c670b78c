/* The structured-statement stack of the function being parsed: one entry per open block, if,
   switch, loop or try. An entry decides which statement list takes the next statement,
   carries the reachability state into and out of its statement, and holds the labels that
   break and continue jump to, the switch's case bookkeeping and the pending start position of
   the next statement. Entries are addressed by depth: the array moves as it grows. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct attribute_entry;
struct case_entry;
struct constant_entry;
struct control_flow_descr;
struct label_entry;
struct object_lifetime;
struct statement_entry;
struct symbol_entry;
struct type_entry;

enum struct_stmt_kind : uint32_t {
  ssk_block = 0,
  ssk_if = 1,
  ssk_switch = 2,
  ssk_while = 3,
  ssk_do = 4,
  ssk_for = 5,
  ssk_try = 6,
};

enum struct_stmt_flag1 : uint8_t {
  ssf1_else_part = 0x01,
  ssf1_for_init_part = 0x02,
  ssf1_handler_block = 0x04,
  ssf1_explicit_return_type = 0x08,
  ssf1_holds_statements = 0x10,
  ssf1_label_needs_lifetime_segment = 0x20,
  ssf1_statement_expression_block = 0x40,
  ssf1_in_statement_expression = 0x80,
};

enum struct_stmt_flag2 : uint8_t {
  ssf2_nonconstant_case = 0x01,
  ssf2_label_inside = 0x02,
  ssf2_case_seen = 0x04,
  ssf2_single_exit_reported = 0x08,
  ssf2_break_seen = 0x10,
};

/* Whether control reaches the current point of the function, and how. */
struct reachability_state {
  bool reachable;
  /* Some path reaches it that passes no call of a routine that does not return and no
     #pragma NOTREACHED. */
  bool reached_normally;
  /* The unreachable-code message was issued (or is not wanted) for this stretch of code. */
  bool unreachable_reported;
  /* Only past a call of a __noreturn routine: code here counts as unreachable. */
  bool after_noreturn_call;
};

extern reachability_state curr_reachability;

/* Field-wise merge at a join point. */
void merge_reachability(reachability_state* into, const reachability_state& from);
void make_reachable();
void make_unreachable();

struct struct_stmt_stack_entry {
  uint32_t kind;
  uint8_t flags1;
  uint8_t flags2;
  statement_entry* statement;
  attribute_entry* pending_attributes;
  constant_entry* highest_case_value;
  case_entry* last_case;
  case_entry* sorted_tail;
  /* The block statement that takes this level's statements once it needed one. */
  statement_entry* container;
  statement_entry* list_tail;
  statement_entry* declaration_statement;
  label_entry* break_label;
  control_flow_descr* break_gotos;
  label_entry* continue_label;
  control_flow_descr* continue_gotos;
  type_entry* selector_type;
  reachability_state saved_state;
  reachability_state exit_state;
  object_lifetime* curr_block_object_lifetime;
  /* Block entries: the control-flow descriptor of the block's start. */
  control_flow_descr* block_start;
  /* The scope stack depth of a block that opened a scope; -1 otherwise. */
  int32_t scope_depth;
  /* Bottom entry: the position of the function's first return. */
  source_position position;
  /* The start of the statement being parsed at this level, when one is pending. */
  bool has_pending_start;
  source_position pending_start;
};

/* The depth of the top entry; -1 when the stack is empty. */
int32_t stmt_stack_depth();
struct_stmt_stack_entry& stmt_stack_entry_at(int32_t depth);
inline struct_stmt_stack_entry& top_stmt_stack_entry() { return stmt_stack_entry_at(stmt_stack_depth()); }
/* Empties the stack of the current function (its array stays). */
void clear_stmt_stack();

void push_stmt_stack(statement_entry* statement, uint32_t kind, object_lifetime* lifetime, bool statement_expression);
void pop_stmt_stack();

/* Appends a statement (or a chain) to the current level; a label's pending attributes are
   handed back. */
attribute_entry* add_statement_list(statement_entry* statements, bool reachable);
statement_entry* start_block_statement(bool implicit, bool statement_expression, object_lifetime* lifetime);
void end_block_statement(statement_entry* block);

/* The statement state of a function, kept while a nested function definition is parsed. */
struct saved_statement_state {
  int32_t container_pos;
  int32_t depth;
  reachability_state reachability;
  control_flow_descr* descriptors_head;
  control_flow_descr* descriptors_tail;
  control_flow_descr* fixups_head;
};
void save_struct_stmt_stack(saved_statement_state* record);
void restore_struct_stmt_stack(const saved_statement_state* record);

bool in_statement_expression();
/* Records an entity declared by the declaration statement being parsed. */
void add_entity_to_declaration_statement(symbol_entry* symbol);

/* The start of the statement at the current level: its pending start, else the current
   token's position; the pending start is used up. */
source_position take_statement_start();
/* Sets the pending start at the current token unless one is set. */
void set_pending_statement_start();

/* Set-up: the stack is empty and has no array. */
void reset_structured_statement_stack();
