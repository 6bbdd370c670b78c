/* The control-flow descriptors of the function being parsed: one list in source order of the
   starts and ends of blocks, the initializations of objects, the gotos, the labels and the
   switch labels. From it the jumps learn what they bypass or enter. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct case_entry;
struct label_entry;
struct object_lifetime;
struct statement_entry;

enum control_flow_kind : uint8_t {
  cfk_block_start = 0,
  cfk_initialization = 1,
  cfk_goto = 2,
  cfk_label = 3,
  cfk_switch_label = 4,
  cfk_block_end = 5,
};

enum control_flow_block_flag : uint8_t {
  cbf_contains_label = 0x01,
  cbf_contains_vla = 0x02,
  cbf_switch_body = 0x04,
  cbf_in_switch_body = 0x08,
  cbf_unchecked_initializations = 0x10,
  cbf_handler = 0x20,
  cbf_try = 0x40,
  cbf_statement_expression = 0x80,
};

enum control_flow_init_flag : uint8_t {
  cif_vla = 0x01,
  cif_release_suppressed = 0x02,
};

struct control_flow_descr {
  control_flow_descr* next;
  control_flow_descr* previous;
  /* The block start of the enclosing block. */
  control_flow_descr* parent;
  source_position position;
  uint8_t kind;
  /* Block start: its end; block end: its start; the others: their statement (a switch
     label: its case entry). */
  void* link;
  /* Block start: the first switch label waiting for its bypassed initializations; goto: the
     next goto waiting for the same label; initialization: the entity. */
  void* chain;
  uint8_t init_flags;
  object_lifetime* lifetime;
  int32_t goto_count;
  uint8_t block_flags;
  bool goto_protected;
};

control_flow_descr* alloc_control_flow_descr(uint8_t kind);
/* Whether `block` (a block start) is the block of `inner` or encloses it; `inner` is a
   descriptor's parent, or a block start. */
bool control_flow_encloses(const control_flow_descr* block, const control_flow_descr* inner);
void add_control_flow_descr(control_flow_descr* descr);
void remove_control_flow_descr(control_flow_descr* descr);

/* A block start at the current token with the block flags given; its end. */
control_flow_descr* add_block_start_descr(uint8_t block_flags, object_lifetime* lifetime);
void add_block_end_descr(control_flow_descr* start);

/* An initialization statement (kinds 11, 15, 16) or an entity initialized without one. */
void add_initialization_descr(statement_entry* statement, void* entity, uint8_t init_flags);
void add_initialization_descr_for_entity(void* entity);

/* A goto or label statement: its descriptor, resolved against the label or its waiting gotos. */
void record_goto_or_label(const source_position& position, statement_entry* statement);
/* A switch label: checked against protected blocks and, at the end of the switch body, against
   the initializations it bypasses. */
void add_switch_label_descr(case_entry* entry, const source_position& position);
/* The label of a break or continue defined here, after or inside its loop or switch. */
void define_compiler_label(control_flow_descr* gotos, label_entry* label);
/* A goto to a break or continue label, waiting on `*gotos`. */
void record_compiler_goto(statement_entry* statement, control_flow_descr** gotos);

/* The function's lists, emptied at the start of a body and when its scope is popped. */
extern control_flow_descr* control_flow_head;
extern control_flow_descr* control_flow_tail;
extern control_flow_descr* control_flow_fixups;
void clear_control_flow_lists();
void reset_control_flow_descriptors();
