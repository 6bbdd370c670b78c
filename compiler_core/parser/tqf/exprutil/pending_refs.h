/* Pending symbol references: a reference made while an expression is scanned is recorded in
   the cross-reference data only once its use (read, modified, address taken, dropped) is
   known. Each node sits on the global list of the expression and on the operand holding it. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* Reference kinds: the cross-reference record's kind word. */
enum pending_ref_kind : uint32_t {
  prk_plain = 0x04,
  prk_read = 0x08,
  prk_modified = 0x10,
  prk_read_modified = 0x18,
  prk_address_taken = 0x20,
  prk_dropped = 0x40,
  prk_read_dependent = 0x2000,
  prk_read_folded = 0x10008,
  prk_use_bits = 0x13078,
};

struct pending_symbol_ref {
  uint32_t kind;
  uint8_t recorded;
  void* entity;
  uint8_t entity_kind; /* the IL entry kind of the entity */
  uint32_t extra;
  source_position position;
  pending_symbol_ref* next_in_operand;
  pending_symbol_ref* next_global;
};

/* The references of the expression being scanned. */
extern pending_symbol_ref* pending_symbol_refs;

/* Records one reference in the cross-reference data; installed by the cross-reference
   output. Until then a reference reaching it stops the compilation. */
struct pending_ref_hook_table {
  void (*record_symbol_reference_full)(uint32_t kind, uint8_t entity_kind, void* entity, uint32_t extra,
                                       const source_position* position);
};
extern pending_ref_hook_table pending_ref_hooks;

/* A new reference on both the global list and the operand's. */
pending_symbol_ref* add_pending_symbol_ref(operand* value, uint32_t kind, uint8_t entity_kind, void* entity,
                                           uint32_t extra, const source_position& position);

void set_pending_refs_kind(pending_symbol_ref* list, uint32_t kind);
/* For the nodes whose use bits meet `filter` (filter prk_plain: those with none). */
void replace_unset_pending_refs_kind(pending_symbol_ref* list, uint32_t filter, uint32_t kind);
void free_operand_pending_refs(operand* value);
/* The operand is never evaluated (sizeof, typeof, an unchosen branch): it names its entities,
   so they count as referenced, but reads nothing and sets nothing. Its references stay on the
   global list as plain references and leave the operand. */
void release_unevaluated_operand_refs(operand* value);
/* Appends list b to list a; either may be empty. */
pending_symbol_ref* concat_pending_refs(pending_symbol_ref* a, pending_symbol_ref* b);

/* Records every reference of the global list not yet recorded and frees them all. */
void flush_pending_symbol_refs();
/* Records and frees the global references except those still held by either operand list;
   the kept ones become the new global list, which is answered. */
pending_symbol_ref* flush_pending_symbol_refs_except(pending_symbol_ref* kept, pending_symbol_ref* also_kept);

/* The nodes live in region 0: each translation unit starts with no references and an empty
   free list. */
void reset_pending_ref_free_list();
void register_pending_ref_variables();
