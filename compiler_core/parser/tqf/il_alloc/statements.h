/* Statement entries with their kind-specific supplements (blocks, loops, switches, cases,
   try blocks, handlers), dynamic initializations and constructor initializers, all allocated
   in the current region: normally the region of the function body being parsed. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

enum statement_kind : uint8_t {
  stmk_expression = 0,
  stmk_if = 1,
  stmk_while = 2,
  stmk_goto = 3,
  stmk_label = 4,
  stmk_return = 5,
  stmk_block = 6,
  stmk_do = 7,
  stmk_for = 8,
  stmk_case = 9,
  stmk_switch = 10,
  stmk_lowered_init = 11,
  stmk_asm = 12,
  stmk_try = 13,
  stmk_declaration = 14,
  stmk_vla_dimension = 15,
  stmk_type_or_variable_declaration = 16,
  stmk_computed_goto = 17,
  stmk_null = 18,
};

struct block_record {
  source_position position;
  il_scope* scope;
  object_lifetime* lifetime;
  uint8_t flags; /* 0x01 set at creation */
};

struct for_loop_record {
  statement_entry* init_statement;
  expr_node* step;
  il_scope* scope;
  void* words[2];
  /* Where the condition and the step were written; null positions when there is none. */
  source_position condition_start;
  source_position condition_end;
  source_position step_start;
  source_position step_end;
};

struct case_entry {
  statement_entry* statement;
  constant_entry* value;
  constant_entry* upper_value;
  case_entry* next;
  void* word;
  source_position positions[3];
  uint8_t flags; /* 0x01 set at creation */
  uint8_t flags2;
};

struct switch_record {
  case_entry* cases;
  case_entry* default_case;
  case_entry* further_case;
};

/* A catch handler: the caught object (none for a catch-all) and its initialization from the
   exception object, the handler's block, where "catch" and the ")" after the declaration
   stand; the lowering fills in the catch type's type information variable and the block that
   ends the catch. */
struct handler_entry {
  handler_entry* next;
  source_position position;
  dynamic_init* init;
  statement_entry* statement;
  variable_entry* variable;
  variable_entry* typeinfo_variable;
  source_position rparen_position;
  statement_entry* end_block;
  bool catches_all; /* "catch (...)" */
};

/* A try statement: its kind (1 for a function try block), the protected block, the handlers and
   the try's object lifetime. */
struct try_record {
  uint8_t flags;
  statement_entry* statement;
  handler_entry* handlers;
  object_lifetime* lifetime;
  /* The handler list in effect where the try starts (the lowering's, exceptions on). */
  struct handler_list* enclosing_list;
};
/* The try record's kind of a function try block. */
inline constexpr uint8_t trk_function_try_block = 1;
/* The try record's kind of a try block that passes on what its handlers do not take. */
inline constexpr uint8_t trk_passes_on = 2;

/* The parts of a statement by kind: if: part_a the then statement, part_b the else statement;
   while, do, switch: part_a the body (switch: part_b its switch record); for: part_a the body,
   part_b its loop record; return: part_a the returned object's dynamic initialization; block:
   part_a the first contained statement, part_b its block record; case: part_a its case entry;
   lowered initialization: part_a the dynamic initialization; declaration: part_a the declared
   entities; asm: part_a its asm entry; try:
   part_a its try record; VLA dimension: part_a its dimension record. */
struct statement_entry {
  source_position start_position;
  source_position end_position;
  source_position third_position;
  void* links[4];
  statement_entry* next;
  attribute_entry* attributes;
  uint8_t kind;
  uint8_t flags;
  expr_node* expr;
  void* part_a;
  void* part_b;
  source_position kind_position;
  /* Of a loop: the count "#pragma unroll" gave it, 0 when none. */
  uint32_t unroll_count;
  /* The routines "#pragma calls" says the statement calls, in the pragma's order. */
  entry_list_element* called_routines;
};

enum dynamic_init_kind : uint8_t {
  dik_none = 0,
  dik_zero = 1,
  dik_constant = 2,
  dik_expression = 3,
  dik_class_returning_call = 4,
  dik_constructor = 5,
  dik_nonconstant_aggregate = 6,
  dik_bitwise_copy = 7,
};

/* The lowering's exception records, as the back end reads them: what an exception passing a
   point must run (the cleanup statement) before it goes on to the next list; a list with the
   conditional-cleanup flag needs its landing only once a cleanup mark named it. The chain's
   entries stand for the points passed on the way out: the routine's end and exit end the chain
   at the routine level, a rethrow point is the landing in force where the list is used (inside
   a try block its handlers, inside a handler the handler's own cleanup), and an entry whose
   sub-kind is a try record stands for a try block's own record: one of kind trk_passes_on that
   is linked to the list in effect where it starts is a rethrow point too. */
struct handler_chain_entry {
  uint8_t kind;
  uint8_t sub_kind;
  struct handler_list* named_list;
  handler_chain_entry* next;
  try_record* record;
};
inline constexpr uint8_t hck_routine_end = 0;
inline constexpr uint8_t hck_routine_exit = 3;
inline constexpr uint8_t hck_rethrow_point = 5;
inline constexpr uint8_t hcs_try_record = 22;
struct handler_list {
  handler_list* next;
  handler_chain_entry* first;
  statement_entry* cleanup;
  bool conditional_cleanup;
};

struct dynamic_init {
  dynamic_init* next;
  variable_entry* variable;
  routine_entry* routine;
  object_lifetime* destructions_lifetime;
  dynamic_init* destruction_link;
  object_lifetime* lifetime;
  statement_entry* statement;
  uint8_t kind;
  uint8_t flags[3];
  union {
    constant_entry* constant;
    expr_node* expression;
    struct {
      routine_entry* constructor;
      expr_node* arguments;
    } constructor;
  };
  uint8_t payload_flags;
  /* The lifetime whose start point this initialization is (flags[1] & 0x08). */
  object_lifetime* start_point_of;
  /* What the lowering attaches; released when the initialization leaves its list. */
  void* lowering_record;
  /* A destruction entry's handler list, once the lowering made it (exceptions on). */
  handler_list* exception_record;
  void* trailing[4];
};

/* One entity a declaration statement declares (the list hangs from its part_a). */
struct declared_entity {
  declared_entity* next;
  uint8_t entry_kind;
  void* entity;
};

struct ctor_init {
  ctor_init* next;
  uint8_t kind; /* one of the cik_ kinds below */
  uint8_t bytes[2];
  void* target;
  dynamic_init* init;
  expr_node* expression;
  source_range range;
};

/* `ctor_init::kind`: a virtual base's, a direct non-virtual base's or a member's initializer. */
inline constexpr uint8_t cik_virtual_base = 0;
inline constexpr uint8_t cik_direct_base = 1;
inline constexpr uint8_t cik_member = 2;

statement_entry* alloc_statement(uint8_t kind);
void set_statement_kind(statement_entry* statement, uint8_t kind);
dynamic_init* alloc_dynamic_init(uint8_t kind);
void reset_dynamic_init(dynamic_init* record, uint8_t kind);
void set_dynamic_init_kind(dynamic_init* record, uint8_t kind);
ctor_init* alloc_ctor_init(uint8_t kind);
case_entry* alloc_case_entry();
switch_record* alloc_switch_record();
handler_entry* alloc_handler_entry();
