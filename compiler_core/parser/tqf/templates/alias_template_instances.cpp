#include "compiler_core/parser/tqf/templates/alias_template_instances.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/templates/arg_list_equivalence.h"
#include "compiler_core/parser/tqf/templates/cached_template_scans.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"

#include <vector>

namespace {

/* Alias instances being read at once, of one template; one more is runaway recursion. */
constexpr int32_t alias_depth_limit = 64;

/* An alias's instances are few: they are found by a walk, in the order they were made. An
   instance whose type is still null is being read. */
struct alias_instance {
  symbol_entry* templ;
  template_arg_entry* args;
  symbol_entry* instance;
};
std::vector<alias_instance> alias_instances;

symbol_entry* alias_typedef(symbol_entry* templ, type_entry* type) {
  symbol_entry* symbol = make_symbol(sk_type, templ->identifier, templ->position);
  symbol->value.type = type;
  return symbol;
}

type_entry* read_alias_type_id(symbol_entry* templ, template_arg_entry* args) {
  template_symbol_supplement* supplement = templ->value.template_info;
  if (!supplement->definition_tokens) return cached_error_type();
  instantiation_record* record = class_param_record(supplement->param_list);
  push_template_instantiation_scope(record, nullptr, nullptr, nullptr, templ, args, false, 0);
  rescan_cached_tokens(supplement->definition_tokens);
  type_entry* type = scan_cached_type_id();
  pop_template_instantiation_scope();
  free_instantiation_record(record);
  return type;
}

}  // namespace

symbol_entry* find_or_make_alias_template_instance(symbol_entry* templ, template_arg_entry** args) {
  template_arg_entry* list = *args;
  *args = nullptr;
  // Keeping the type-id (the alias has no prototype yet) reads its names: the alias's own is
  // reported when the type-id is read with the alias's parameters.
  if (!templ->value.template_info->prototype_symbol) {
    free_template_arg_list(list);
    return alias_typedef(templ, cached_error_type());
  }
  uint32_t flags = arg_list_compare_flags(templ) | alc_strict;
  for (const alias_instance& made : alias_instances) {
    if (made.templ != templ || !equiv_template_arg_lists(made.args, list, flags)) continue;
    free_template_arg_list(list);
    if (made.instance->value.type) return made.instance;
    diag_with_symbol_at(ds_error, ec_alias_used_in_type, &curr_token.start, templ);
    return alias_typedef(templ, cached_error_type());
  }
  symbol_entry* instance = alias_typedef(templ, nullptr);
  alias_instances.push_back({templ, list, instance});
  template_symbol_supplement* supplement = templ->value.template_info;
  if (supplement->instantiation_depth >= alias_depth_limit) {
    diag_with_symbol_at(ds_error, ec_runaway_recursive_instantiation, &curr_token.start, templ);
    instance->value.type = cached_error_type();
    return instance;
  }
  ++supplement->instantiation_depth;
  type_entry* type = read_alias_type_id(templ, list);
  --supplement->instantiation_depth;
  instance->value.type = type;
  return instance;
}

void instantiate_alias_template_type(symbol_entry* templ) {
  template_symbol_supplement* supplement = templ->value.template_info;
  template_arg_entry* own = template_params_to_arg_list(supplement->param_list->first);
  symbol_entry* instance = find_or_make_alias_template_instance(templ, &own);
  supplement->prototype_symbol->value.type->typeref.referenced_type = instance->value.type;
}

void alias_template_instances_init_for_translation_unit() { alias_instances.clear(); }
