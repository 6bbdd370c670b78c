/* The records every template routine reads and writes: template parameter lists and their
   parameters, the argument-list conventions (kinds, flags, pack start markers) and the small
   accessors over them. Lists are kept in declaration order. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Flag bits of a template parameter. */
enum template_param_flag : uint8_t {
  tpf_has_default = 0x01,
  tpf_default_as_tokens = 0x02,     /* the default depends on parameters: rescanned per argument list */
  tpf_default_not_scanned = 0x04,   /* a nontype default whose type depends on other parameters */
  tpf_pack = 0x08,
};

struct template_param_entry;

/* The parameters of one "template <...>" header. */
struct template_param_list {
  template_param_entry* first;
  /* -1 until the list's parameter scope is pushed, then the level of its parameters. */
  int32_t level;
  il_scope* enclosing_scope;
  template_param_list* outer; /* of the enclosing header */
  uint32_t scope_flags;
  /* Shared by corresponding declarations (a member template and its copies); 0: none yet. */
  int32_t list_number;
  template_param_list* next_free;
};

/* Tokens kept with the parameter list in force when they were cached. */
struct template_tokens {
  token_cache cache;
  template_param_list* list;
};

struct template_param_entry {
  template_param_entry* next;
  symbol_entry* symbol; /* kind 3 type, 2 nontype, 19 template template parameter */
  template_tokens declaration; /* kept when the declaration is rescanned per argument list */
  uint8_t flags;               /* template_param_flag */
  /* Type parameter: its type (kind 14); nontype: its constant (kind 14); template template
     parameter: its template supplement. */
  void* entity;
  bool rescan_declaration; /* a nontype parameter whose type depends on earlier parameters */
  void* default_value;     /* a type, a constant or an IL template entry */
  template_tokens default_tokens;
};

/* A header from the free list, or a new one: level -1, every other word cleared. */
template_param_list* alloc_template_param_list();
void free_template_param_list(template_param_list* list);
/* The entry of a parameter symbol of kind 3, 2 or 19. */
template_param_entry* make_template_param_entry(symbol_entry* symbol);

inline bool param_is_pack(const template_param_entry* param) { return param->flags & tpf_pack; }
/* The level and the position (from 1) of a parameter, read from its entity; 0 for null. */
int32_t template_param_level(const template_param_entry* param);
int32_t template_param_position(const template_param_entry* param);

/* A list of arguments naming the parameters themselves (a pack start marker before a pack). */
template_arg_entry* template_params_to_arg_list(template_param_entry* first);

/* Iteration over an argument list in step with a parameter list: pack start markers are
   skipped, and the parameter stays while the arguments are elements of one pack. */
void begin_arg_param_iteration(template_arg_entry* args, template_param_entry* params, template_arg_entry** arg,
                               template_param_entry** param);
void skip_pack_markers(template_arg_entry** arg, bool keep, template_param_entry** param);
void next_arg_param(template_param_entry** param, template_arg_entry** arg);

/* The supplement of a symbol that takes part in templates: kinds 4, 5 through the class
   supplement, 9 and 10 through the member supplement (none yet), 19 and 20 directly. */
template_symbol_supplement* template_supplement_of(const symbol_entry* symbol);
inline bool template_is_template_param(const template_symbol_supplement* supplement) {
  return supplement->class_flags & tscf_template_template_param;
}
/* The supplement whose definition an instantiation reads: its own when it has no template
   member or owns its definition, else its template member's. */
const template_symbol_supplement* definition_supplement(const template_symbol_supplement* supplement);
/* Whether `class_type` is a class template's own class, the one its definition declares (not
   an instance named with its parameters). */
bool is_template_own_class(const type_entry* class_type);

void template_records_init_for_compilation();
