/* The state of one template declaration from its first keyword to its end: the declaration
   parse state, the scope facts, the headers and their parameter lists, the cached tokens and
   the IL records made for it. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/templates/template_records.h"

#include <cstdint>

struct template_decl_context {
  decl_parse_state state;
  bool friend_seen;
  bool in_class_template;
  bool explicit_specialization; /* a header "template <>" was seen */
  bool all_headers_empty;       /* found by the prescan */
  bool error_seen;
  bool exported;
  bool nested; /* a template template parameter's own header, or a rescan */
  bool pack_parameter;
  bool ended_by_body; /* a routine's body was read with the declaration */
  uint32_t declaration_token;
  int32_t level;
  int32_t friend_level;
  template_param_list* current_list;
  int32_t template_scope_depth;
  int32_t headers_with_params;
  int32_t headers;
  int32_t pushed_param_scopes;
  il_scope* il_scope_value;
  token_cache header_cache;
  token_cache declaration_cache;
  token_cache definition_cache; /* a body or initializer after the declarator */
  template_entry* il_template;
  source_position declaration_position;
  symbol_entry* declared_symbol;
};

/* A fresh context starting at `start`; scope indexes -1. */
void init_template_decl_context(template_decl_context* ctx, const source_position& start);
