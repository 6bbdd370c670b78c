/* The linkage of a declared variable or routine: which scope takes the name, whether the name
   has no, internal or external linkage, which language linkage it has, and the earlier
   declaration it redeclares. Variable and routine declarations fill one working record. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

struct routine_supplement;

enum linkage_kind : int32_t {
  lkk_none = 0,
  lkk_internal = 1,
  lkk_external = 2,
};

/* Language-linkage codes. */
enum language_linkage_code : uint8_t {
  llc_unset = 0,
  llc_internal = 1,
  llc_cplusplus = 2,
  llc_c = 3,
};

struct linkage_info {
  id_locator* locator;
  symbol_entry* prior_decl;
  symbol_entry* same_scope_symbol;
  symbol_entry* outer_symbol;
  symbol_entry* overload_set;
  int32_t scope_depth;
  uint8_t storage_class;
  func_info* routine_info; /* null for variables */
  type_entry* type;
  bool class_member;
  bool template_routine;
  bool deduced_flag;
  bool is_definition;
  bool block_extern;
  bool local_class_member;
  bool marked_namespace;
  bool c_linkage_scope;
  bool direct_linkage_spec;
  bool pop_extension_scope;
  void* template_info;
  int32_t linkage;
  uint8_t language_linkage;
  bool explicit_language_linkage;
  /* id_linkage's own note: a const object made the linkage internal. */
  bool internal_by_const;
  /* C++: the routine a using-declaration brought into the scope that the declared routine hides
     with the same parameters and result (a conflict, told once the declaration has its symbol). */
  symbol_entry* hidden_using_routine;
};

void init_linkage_info(linkage_info* info);
void prepare_linkage_info(linkage_info* info, int32_t declarative_scope_depth);
void choose_linkage_scope(linkage_info* info, int32_t declarative_scope_depth);
int32_t gnu_block_extern_namespace_depth();
/* GNU C++ gives a block-scope extern in a namespace the namespace `gnu_block_extern_namespace_depth`
   names: the namespace depth is that one until `restore_namespace_depth` gets the result (-1 when
   nothing changed). */
int32_t use_block_extern_namespace_depth(const linkage_info* info);
void restore_namespace_depth(int32_t saved);
void id_linkage(linkage_info* info);
void compute_language_linkage(linkage_info* info);
bool prior_decl_in_linkage_scope(const linkage_info* info);

/* The language linkage kept in bits 4-5 of an entity's linkage byte. */
uint8_t entity_language_linkage(const source_corresp* entity);
void set_entity_language_linkage(source_corresp* entity, uint8_t code);
/* A function body is being parsed. */
bool inside_function_body();
/* The supplement of a routine type, through typedefs. */
routine_supplement* routine_type_supplement(type_entry* type);
/* The storage kind of the IL entry of a variable or routine symbol. */
uint8_t storage_kind_of_symbol(const symbol_entry* symbol);
