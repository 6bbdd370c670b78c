/* Parameter packs in template definitions: the uses of packs recorded in the template scope,
   the expansion records a "..." closes, the stack of expansion contexts, and the binding lists
   that walk the packs of one expansion element by element. The token-driven half (pushing,
   advancing and popping contexts as the parser meets patterns) lives with the lexer. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

struct scope_stack_entry;

enum pack_use_kind : uint8_t {
  puk_template_param = 0,
  puk_pack_variable = 1,
  puk_parameter = 2,
};

/* A symbol that names a parameter pack (a template parameter, a function parameter pack or a
   parameter of a pack); set by the declaration of the pack. */
inline constexpr uint8_t sfd_parameter_pack = 0x40;

/* A use of a pack; also a binding record, which walks the pack's elements. */
struct pack_use {
  pack_use* next;
  symbol_entry* symbol;
  intptr_t pack_id;
  source_position position;
  uint32_t tsn;
  uint8_t use_kind;
  int32_t nesting;
  void* current;
  void* first;
  bool outside;
};

struct pack_expansion {
  pack_expansion* next;
  pack_expansion* prev;
  uint32_t start_tsn;
  uint32_t end_tsn;
  pack_use* uses;
  source_position ellipsis_position;
  bool expanded;
  bool rescanned;
  bool all_inside;
};

struct pack_binding_list {
  pack_binding_list* next; /* in the free list */
  pack_use* bindings;
  uint8_t started;
};

struct pack_expansion_context {
  pack_expansion_context* next;
  pack_expansion* expansion;
  pack_binding_list* bindings;
  void* tokens_start;
  bool for_type;
  bool deduction;
  bool placeholder;
  bool suppress_no_pack_error;
  bool reusable;
};

struct pack_config {
  bool variadic_templates;
};
extern pack_config pack_settings;

extern pack_expansion_context* pack_expansion_stack;

pack_use* alloc_pack_use();
void free_pack_uses(pack_use* list);
pack_expansion* alloc_pack_expansion();
void free_pack_expansion(pack_expansion* expansion);
pack_expansion_context* alloc_pack_expansion_context();
void free_pack_expansion_context(pack_expansion_context* context);
pack_binding_list* alloc_pack_binding_list();
void free_pack_binding_list(pack_binding_list* list);

/* The outermost template declaration or template-definition instantiation entry, or null. */
scope_stack_entry* template_scope_entry();
/* Whether the top entry records the uses of packs. */
bool recording_entity_uses();

void record_entity_use_in_scope(symbol_entry* symbol, const source_position& position, uint32_t tsn);
/* Moves the uses recorded from `start_tsn` to `end_tsn` out of the template scope's list. */
pack_use* take_recorded_uses(uint32_t start_tsn, uint32_t end_tsn);
/* Error 1919 for each use that was never expanded; the records are freed. */
void report_unexpanded_pack_uses(pack_use* uses);
/* The bindings of an expansion's uses, each at the first element of its pack (error 1921 when
   two packs differ in length); null when a pack is empty. */
pack_binding_list* bind_expansion_packs(const pack_expansion* expansion);
/* The number of elements the innermost instantiation binds the pack parameter to; -1 where
   none binds it (the template's own definition). */
int32_t bound_pack_length(const symbol_entry* parameter);
/* Moves every binding to the next element; false when a pack is exhausted. */
bool advance_pack_bindings(pack_binding_list* list);
void bind_packs_to_current_elements(const pack_binding_list* list);

/* The scope stack's part: a template scope keeps the contexts of its surroundings apart, and
   reports its unexpanded uses when it ends. */
void save_pack_expansion_stack(scope_stack_entry& entry);
void restore_pack_expansion_stack(scope_stack_entry& entry);

void pack_uses_one_time_init();
