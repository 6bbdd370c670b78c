#include "compiler_core/parser/tqf/templates/prototype_instantiation.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/cached_member_ranges.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/templates/partial_specializations.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* The parameters of the template's own header are those of the innermost template scope. */
instantiation_record* own_param_record() {
  if (template_decl_scope_depth == -1) diag_internal_error("instantiate_class_template: no template scope");
  auto record = static_cast<instantiation_record*>(scope_stack[template_decl_scope_depth].instantiation_info);
  if (!record) diag_internal_error("instantiate_class_template: no parameter record");
  return record;
}

/* The class body in the instantiation scope; the recorded ranges are handed back. */
template_cache_segment* parse_prototype_class(symbol_entry* templ, symbol_entry* prototype) {
  type_entry* class_type = prototype->value.type;
  template_arg_entry* args = template_args_of_class_type(class_type);
  push_template_instantiation_scope(own_param_record(), class_type, nullptr, prototype, templ, args, true,
                                    po_template_context);
  int32_t depth = instantiation_scope_depth;
  scope_stack[depth].flags[3] |= sf3_prototype_instantiation;
  parse_kept_class_definition(class_type, prototype, templ->value.template_info, "instantiate_class_template");
  auto segments = static_cast<template_cache_segment*>(scope_stack[depth].template_cache_segments_head);
  scope_stack[depth].template_cache_segments_head = scope_stack[depth].template_cache_segments_tail = nullptr;
  pop_template_instantiation_scope();
  read_past_kept_definition();
  return segments;
}

}  // namespace

void instantiate_class_template(symbol_entry* templ) {
  template_symbol_supplement* supplement = templ->value.template_info;
  symbol_entry* prototype = supplement->prototype_symbol;
  token_cache* cache = supplement->definition_tokens;
  if (!cache || !cache->first) diag_internal_error("instantiate_class_template: bad cache");
  class_symbol_supplement* info = prototype->word2.class_info;
  if (info->being_instantiated) diag_internal_error("instantiate_class_template: already being instantiated");
  info->being_instantiated = true;
  // The template parameter scopes have no IL scope of their own.
  info->instantiation_scope = scope_stack[namespace_scope_depth].il_scope_value;
  type_entry* class_type = prototype->value.type;
  class_type->kind = supplement->class_kind;
  template_cache_segment* segments = parse_prototype_class(templ, prototype);
  info->being_instantiated = false;
  supplement->class_flags |= tscf_definition_provided;
  // Default arguments are read in the prototype, so no segment of theirs waits for a second cut.
  remove_member_bodies_from_cache(segments, cache->first, false, supplement);
}
