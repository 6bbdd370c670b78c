#include "compiler_core/parser/tqf/templates/function_templates.h"

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/class_decl/friendship.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/templates/template_records.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/cached_template_scans.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/templates/arg_list_equivalence.h"
#include "compiler_core/parser/tqf/templates/call_deduction.h"
#include "compiler_core/parser/tqf/templates/class_template_declarations.h"
#include "compiler_core/parser/tqf/templates/param_list_comparison.h"
#include "compiler_core/parser/tqf/templates/partial_specializations.h"
#include "compiler_core/parser/tqf/templates/pending_default_arguments.h"
#include "compiler_core/parser/tqf/templates/template_headers.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

/* What a function template's declarations leave for its calls and instances. */
struct function_template_record {
  template_param_list* params; /* of the declaration whose tokens are kept */
  type_entry* prototype;
  token_cache declaration; /* from after the headers through the body's first token */
  token_cache body;        /* empty until a definition is read */
  source_position definition_position;
  size_t required_arguments; /* the parameters before the first with a default, in any declaration */
  /* The instances calls chose, in the order they were made: argument list (the routine's own)
     and routine symbol. */
  std::vector<std::pair<template_arg_entry*, symbol_entry*>> instances;
  routine_entry* prototype_routine; /* of the prototype, made with the first instance */
  uint8_t storage_class;            /* of the first declaration: static or extern, its instances' */
  /* By parameter position: the tokens of the default argument a declaration gave it, with that
     declaration's parameter list (the names the tokens use); an instance reads the ones its
     calls leave to it. */
  std::vector<std::pair<default_arg_entry*, template_param_list*>> defaults;
  /* The classes whose friend declarations name the template: each instance befriends them. */
  std::vector<type_entry*> befriending_classes;
  /* Of a member template: its class, whose scope the instances' declarations and bodies are
     read in; null for a namespace's template. */
  type_entry* member_class;
  bool conversion; /* a conversion function template */
  /* Substitutions into the declaration under way: one may call the template again. */
  int32_t substitutions_in_progress;
  /* Of a member template of a class template's instance: the same template of the class
     template's own class, whose definition outside the class it takes. */
  function_template_record* pattern;
  /* Of a member template defined outside its class template: the definition's header for the
     class's parameters, whose names its tokens use. */
  template_param_list* outer_params;
};

std::unordered_map<const symbol_entry*, function_template_record*> record_of_template;
/* The member templates of class templates' own classes, by where they are declared: an
   instance's member template, read from the same tokens, finds its pattern there. */
std::unordered_map<uint64_t, function_template_record*> own_class_member_templates;

uint64_t position_key(const source_position& position) { return (uint64_t(position.seq) << 16) | position.column; }
/* By class: its conversion function templates, in declaration order. */
std::unordered_map<const type_entry*, std::vector<symbol_entry*>> conversion_templates_of_class;

/* Template parameters of two declarations compare by level and position. */
constexpr uint32_t same_prototype_flags = itf_cross_unit | itf_exact_param_identity;

bool is_named(const id_locator& locator, const char* name) {
  return locator.identifier && !(locator.name_flags & (lnf_operator_function | lnf_conversion_function)) &&
         std::strcmp(locator.identifier->spelling, name) == 0;
}

/* Names no template may have: the global namespace's `main` (another namespace's is an
   ordinary name), and the usual allocation and deallocation functions, which a new-expression
   or delete-expression must find as plain routines. */
bool refused_name(const id_locator& locator, type_entry* declared) {
  if (is_named(locator, "main") && namespace_scope_depth == 0) {
    diag_at(ds_error, ec_function_template_named_main, &locator.position);
    return true;
  }
  if (!(locator.name_flags & lnf_operator_function) || !is_allocation_operator_kind(locator.operator_or_conversion) ||
      routine_parameter_count(declared) != 1)
    return false;
  bool allocation = locator.operator_or_conversion == opk_new || locator.operator_or_conversion == opk_array_new;
  diag_at(ds_error, allocation ? ec_template_operator_new : ec_template_operator_delete, &locator.position);
  return true;
}

/* The template among `found`'s declarations that has the declared prototype and template
   parameters, or null. The prototype alone does not tell `template<int N> int f()` from
   `template<long N> int f()`: the parameter lists must agree too. */
symbol_entry* same_template(symbol_entry* found, type_entry* declared, template_param_list* params) {
  for (symbol_entry* member : overload_members(found)) {
    if (member->kind != sk_function_template) continue;
    auto record = record_of_template.find(member);
    if (record != record_of_template.end() &&
        f_identical_types(record->second->prototype, declared, same_prototype_flags) &&
        equivalent_template_param_lists(record->second->params->first, params->first, false, plc_skip_level, nullptr,
                                        ds_error))
      return member;
  }
  return nullptr;
}

/* A new template, alone or as another overload of the routines and templates of its name. */
symbol_entry* declare_function_template(template_decl_context* ctx, id_locator* locator, symbol_entry* found) {
  if (!found) return declare_symbol_from_locator(sk_function_template, locator, ctx->template_scope_depth, false);
  bool overloadable = found->kind == sk_routine || found->kind == sk_member_function || found->kind == sk_function_template ||
                      found->kind == sk_overloaded_function;
  if (!overloadable) {
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator->position, found);
    return nullptr;
  }
  symbol_entry* overload_set = nullptr;
  return make_overload_set_member(locator, sk_function_template, found, false, &overload_set);
}

/* The parameters of `declared` before the first one the declaration being read gives a
   default argument (kept as tokens until an instance reads them): all of them when none. */
size_t parameters_before_defaults(type_entry* declared) {
  const pending_default_arguments& pending = peek_pending_default_arguments();
  size_t position = 0;
  for (param_type_entry* param = f_skip_typerefs(declared)->routine.supplement->param_types; param;
       param = param->next, ++position) {
    for (default_arg_entry* entry = pending.first; entry; entry = entry->next)
      if (entry->parameter == param) return position;
  }
  return position;
}

/* The default arguments the declaration just read gives, kept in the record for the
   positions that have none yet (a second default for a parameter is reported where it is
   read). */
void keep_default_arguments(function_template_record* record, type_entry* declared, template_param_list* params) {
  default_arg_entry* entry = take_pending_default_arguments().first;
  size_t position = 0;
  for (param_type_entry* param = f_skip_typerefs(declared)->routine.supplement->param_types; param && entry;
       param = param->next, ++position) {
    if (entry->parameter != param) continue;
    default_arg_entry* next = entry->next;
    entry->next = nullptr;
    if (record->defaults.size() <= position) record->defaults.resize(position + 1);
    if (record->defaults[position].first) free_default_arg_list(entry);
    else record->defaults[position] = {entry, params};
    entry = next;
  }
  free_default_arg_list(entry);
}

/* The declaration's tokens become the record's; a definition's body as well. */
void keep_tokens(template_decl_context* ctx, function_template_record* record) {
  release_token_cache(&record->declaration);
  record->declaration = ctx->declaration_cache;
  ctx->declaration_cache = {};
  record->declaration.reusable = true;
  end_with_end_of_source(&record->declaration);
  if (!ctx->ended_by_body) return;
  release_token_cache(&record->body);
  record->body = ctx->definition_cache;
  ctx->definition_cache = {};
  record->body.reusable = true;
  end_with_end_of_source(&record->body);
}

/* A friend's declaration is read again for each instance at namespace scope, where "friend"
   has no place: the kept tokens go without it (a declarator never has one). */
void drop_friend_specifier(token_cache* cache) {
  for (cached_token** link = &cache->first; *link; link = &(*link)->next) {
    cached_token* token = *link;
    if (token->code != tok_kw_friend) continue;
    *link = token->next;
    free_cached_token(token);
    return;
  }
}

function_template_record* record_of(const symbol_entry* templ) {
  auto record = record_of_template.find(templ);
  if (record == record_of_template.end()) diag_internal_error("function_template_record: not a function template");
  return record->second;
}

/* A class template's own class or one of its instances. */
bool is_class_template_class(type_entry* type) {
  symbol_entry* symbol = f_skip_typerefs(type)->header.symbol;
  return symbol && symbol->word2.class_info && symbol->word2.class_info->template_class;
}

/* An instance of a class template made for its arguments (not the template's own class). */
bool is_class_template_instance(type_entry* type) {
  return is_class_template_class(type) && !(f_skip_typerefs(type)->class_type.class_flags[1] & cf2_dependent);
}

/* The class template instance a member template belongs to, or null. */
type_entry* class_instance_of_member(const function_template_record* record) {
  type_entry* class_type = record->member_class;
  return class_type && is_class_template_instance(class_type) ? f_skip_typerefs(class_type) : nullptr;
}

/* The scope an instance's declaration and body are read in: the template's unit, its
   parameters bound to the instance's arguments. Ended explicitly: a compilation that stops
   inside the instance unwinds past it and leaves the scopes as they are, where a pop would
   only stop the run a second time, from a destructor. */
struct instance_scope {
  bool switched;
  instantiation_record* class_bindings = nullptr;
  instantiation_record* bindings;
  instance_scope(symbol_entry* templ, const function_template_record* record, template_param_list* params,
                 routine_entry* routine, template_arg_entry* args)
      : switched(switch_to_symbol_trans_unit(templ)), bindings(class_param_record(params)) {
    // A member template of a class template's instance also sees that instance's arguments.
    if (type_entry* instance_class = class_instance_of_member(record)) {
      symbol_entry* instance = instance_class->header.symbol;
      symbol_entry* class_template = template_defining_instance(instance);
      template_param_list* class_params = record->outer_params ? record->outer_params
                                          : definition_supplement(class_template->value.template_info)->param_list;
      class_bindings = class_param_record(class_params);
      push_template_instantiation_scope(class_bindings, instance_class, nullptr, instance, class_template,
                                        template_args_of_class_type(instance_class), true, 0);
    }
    push_template_instantiation_scope(bindings, nullptr, routine, templ, templ, args, true, 0);
  }
  instance_scope(const instance_scope&) = delete;
  instance_scope& operator=(const instance_scope&) = delete;
  void end() {
    pop_template_instantiation_scope();
    free_instantiation_record(bindings);
    if (class_bindings) {
      pop_template_instantiation_scope();
      free_instantiation_record(class_bindings);
    }
    if (switched) restore_previous_trans_unit();
  }
};

/* The kept declaration read again in an instance's scope. Default arguments are read when a
   call uses them, not here: the kept ones are passed over, any other this read caches is
   dropped, and a declaration being read meanwhile keeps its own. */
void read_instance_declaration(function_template_record* record, decl_parse_state* state, func_info* info) {
  pending_default_arguments outer_defaults = take_pending_default_arguments();
  std::vector<const default_arg_entry*> kept;
  for (const auto& [entry, params] : record->defaults)
    if (entry) kept.push_back(entry);
  std::vector<const default_arg_entry*> outer_kept = set_defaults_to_pass_over(std::move(kept));
  id_locator locator;
  decl_positions positions;
  rescan_template_entity_declarator(&record->declaration, state, &locator, info, &positions, record->member_class);
  // Past the end of source as well: the next rescan of these tokens starts afresh.
  read_past_kept_definition();
  free_default_arg_list(take_pending_default_arguments().first);
  restore_pending_default_arguments(outer_defaults);
  set_defaults_to_pass_over(std::move(outer_kept));
}

/* The instances' parameters whose defaults are being read, innermost last. */
std::vector<std::pair<routine_entry*, size_t>> defaults_being_read;

/* Set once the unit's instances are defined. */
bool instances_defined = false;
/* An instance the unit uses, with its template and how many bodies of instances led to its
   use (1: a use outside them). */
struct used_instance {
  routine_entry* routine;
  symbol_entry* templ;
  int32_t depth;
};
/* In the order they were first used. */
std::vector<used_instance> used_instances;
/* The first of them not defined yet. */
size_t next_used_instance = 0;
/* The depth of the instance whose body is being read; 0 outside. */
int32_t defining_depth = 0;
/* Instances led to by this many bodies of instances are taken as runaway recursion (a
   template calling itself with a growing argument). */
constexpr int32_t instance_depth_limit = 64;
std::unordered_map<const routine_entry*, symbol_entry*> template_of_instance;

/* The instance's body: the template's, read in the instance's scope. The instance is defined
   again by every unit that uses it, and the link keeps one. */
void define_function_template_instance(routine_entry* routine, symbol_entry* templ) {
  function_template_record* record = record_of(templ);
  // Defined outside the class template: the definition's tokens and names, the instance's
  // class.
  function_template_record outside;
  if (!record->body.first && record->pattern && record->pattern->body.first) {
    outside = *record;
    outside.declaration = record->pattern->declaration;
    outside.body = record->pattern->body;
    outside.params = record->pattern->params;
    outside.outer_params = record->pattern->outer_params;
    record = &outside;
  }
  // Declared only: the instance is another unit's, or the linker reports it.
  if (!record->body.first) return;
  // A member template's scope has its class's members.
  instance_scope scope(templ, record, record->params, routine, routine->template_args);
  decl_parse_state state;
  routine_fixup* fixup = new_routine_fixup(record->member_class);
  fixup->member = routine->header.symbol;
  func_info& info = fixup->info;
  read_instance_declaration(record, &state, &info);
  // The same type: its parameters take the names the definition gives them for its body.
  rename_parameters_as_defined(routine->type, state.declared_type);
  routine_use_marks(routine) |= rum_defined;
  // Marked an instance once defined, as the members of class instances are: every unit that
  // uses it defines it again, and the link keeps one.
  routine->symbol_marks |= im_template_instance | im_implicit_instance | im_instance_defined;
  info.flags |= fif_definition;
  if (record->member_class) {
    info.pack_alignment = curr_pack_alignment();
    parse_member_body(fixup, &record->body);
    free_routine_fixup(fixup);
    scope.end();
    return;
  }
  insert_token_cache_into_input(&record->body, false);
  parse_function_body(routine, &info, fbo_save_statement_state | fbo_restore_saved_pragma_state);
  consume_token_if(tok_rbrace);
  while (curr_token.code != tok_end_of_source) get_token();
  get_token();
  free_routine_fixup(fixup);
  scope.end();
}

/* The scope of the class whose definition the declaration stands in. */
scope_stack_entry& innermost_class_scope() {
  for (int32_t depth = scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].kind == sk_class) return scope_stack[depth];
  diag_internal_error("innermost_class: a friend outside a class");
}

type_entry* innermost_class() { return innermost_class_scope().assoc_type; }

/* A nonstatic member's routine type takes its class as its object's. */
void make_member_type(type_entry* routine_type, type_entry* class_type, bool is_static) {
  if (is_static) return;
  routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
  supplement->member_class_type = class_type;
  supplement->this_qualifiers =
      combine_qualifier_sets(supplement->this_qualifiers, cumulative_type_qualifiers(class_type, false));
}

/* The member template among `found` that a definition outside its class defines. The
   definition has the object type of the member it defines, static or not: it is matched as a
   nonstatic member first, then as a static one. */
symbol_entry* template_defined_outside(symbol_entry* found, type_entry* declared, type_entry* member_class,
                                       template_param_list* params) {
  routine_supplement* supplement = f_skip_typerefs(declared)->routine.supplement;
  type_entry* const written_class = supplement->member_class_type;
  const auto written_qualifiers = supplement->this_qualifiers;
  make_member_type(declared, member_class, false);
  if (symbol_entry* templ = same_template(found, declared, params)) return templ;
  supplement->member_class_type = written_class;
  supplement->this_qualifiers = written_qualifiers;
  return same_template(found, declared, params);
}

/* The class a member template's declaration names: the class being defined (a class
   template's own class or instance among them), or the one that qualifies a definition
   outside it; null for a namespace's template. Definitions outside a class template, and
   templates nested deeper, stop. */
type_entry* member_template_class(template_decl_context* ctx, const id_locator& locator) {
  bool qualified = locator.qualifier && (locator.state_flags & lsf_class_qualified);
  // In a class template's definition, or in an instance's, the class's own parameters are a
  // level below.
  bool in_class_template = ctx->in_class_template && ctx->level == 2 && is_class_template_class(innermost_class());
  bool outside_class_template = qualified && is_template_own_class(static_cast<type_entry*>(locator.qualifier));
  if ((ctx->level > 1 && !in_class_template) || outside_class_template)
    not_built_yet("function_template_declaration: member templates of class templates");
  if (qualified) return static_cast<type_entry*>(locator.qualifier);
  if (locator.qualifier) not_built_yet("function_template_declaration: qualified function templates");
  return ctx->in_class_template ? innermost_class() : nullptr;
}

/* Every instance of the template befriends the class being defined, the ones made already and
   the ones calls make later. */
void befriend_instances(function_template_record* record) {
  type_entry* class_type = innermost_class();
  record->befriending_classes.push_back(class_type);
  for (const auto& made : record->instances) add_friend_routine(class_type, made.second->value.routine);
}

/* `template<class T> friend R f(T);` naming the namespace's template of that type: its
   instances befriend the class. False when the namespace has no such template yet, or when
   the friend defines it: the declaration then declares (or defines) it there. */
bool befriend_function_template(template_decl_context* ctx, id_locator* locator) {
  symbol_entry* found = lookup_in_declaration_scope(ctx, locator);
  symbol_entry* templ = found ? same_template(found, ctx->state.declared_type, ctx->current_list) : nullptr;
  if (!templ || ctx->ended_by_body) {
    // The templates a class template's friends name have their parameters a level deeper.
    if (ctx->level > 1 || is_class_template_class(innermost_class()))
      not_built_yet("function_template_declaration: friend templates in class templates");
    return false;
  }
  befriend_instances(record_of_template[templ]);
  ctx->declared_symbol = templ;
  return true;
}

}  // namespace

void function_template_declaration(template_decl_context* ctx, id_locator* locator) {
  type_entry* declared = ctx->state.declared_type;
  if (ctx->error_seen || (locator->state_flags & lsf_erroneous) || type_is_error(declared)) {
    ctx->error_seen = true;
    return;
  }
  if (ctx->headers > 1) not_built_yet("function_template_declaration: member templates of class templates");
  const bool first_declared_friend = ctx->friend_seen;
  if (ctx->friend_seen) {
    if (locator->qualifier) not_built_yet("function_template_declaration: qualified friend templates");
    if (befriend_function_template(ctx, locator)) return;
  }
  type_entry* member_class = first_declared_friend ? nullptr : member_template_class(ctx, *locator);
  bool defined_outside = member_class && !ctx->in_class_template;
  if (!member_class && refused_name(*locator, declared)) {
    ctx->error_seen = true;
    return;
  }
  bool is_static = ctx->state.specified_storage_class == dsc_static;
  if (defined_outside && is_static) {
    diag_at(ds_error, ec_static_not_allowed, &ctx->state.start_position);
    is_static = false;
  }
  symbol_entry* found = defined_outside ? generalized_identifier_lookup.lookup_name(locator, locator->qualifier, true)
                                        : lookup_in_declaration_scope(ctx, locator);
  symbol_entry* templ = nullptr;
  if (defined_outside) {
    templ = found ? template_defined_outside(found, declared, member_class, ctx->current_list) : nullptr;
  } else {
    if (member_class) make_member_type(declared, member_class, is_static);
    templ = found ? same_template(found, declared, ctx->current_list) : nullptr;
  }
  if (defined_outside && !templ) {
    if (found) diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator->position, found);
    else diag_at(ds_error, ec_exp_declaration, &locator->position);
    ctx->error_seen = true;
    return;
  }
  if (templ && member_class && !defined_outside) {
    diag_at(ds_error, ec_member_function_redeclaration, &locator->position);
    ctx->error_seen = true;
    return;
  }
  function_template_record* record = nullptr;
  if (templ) {
    record = record_of_template[templ];
    // Before any instance, a default added here is one more the calls see; once an instance
    // exists, its calls have seen the template without it.
    size_t required = parameters_before_defaults(declared);
    if (required < routine_parameter_count(declared) && !record->instances.empty())
      diag_at(ds_error, ec_default_arg_on_function_template_not_allowed, &locator->position);
    else if (required < routine_parameter_count(declared))
      diag_at(strict_severity_or(ds_warning), ec_nonstd_default_arg_on_function_template_redecl, &locator->position);
    if (required < record->required_arguments) record->required_arguments = required;
    if (ctx->ended_by_body && record->body.first) {
      diag_with_symbol_and_position_at(ds_error, ec_already_defined, &locator->position, templ,
                                       &record->definition_position);
      ctx->error_seen = true;
      return;
    }
  } else {
    templ = declare_function_template(ctx, locator, found);
    if (!templ) {
      ctx->error_seen = true;
      return;
    }
    if (member_class) {
      set_class_membership(templ, &ctx->il_template->header, member_class);
      auto* class_state = static_cast<class_def_state*>(innermost_class_scope().class_decl_word);
      set_member_access(ctx->il_template->header, class_state->access);
    } else {
      // Qualified names and the lookup of a call's associated namespaces find it through its
      // namespace.
      set_namespace_membership(templ, &ctx->il_template->header,
                               scope_stack[ctx->template_scope_depth].assoc_namespace);
    }
    // A static member's instances have external linkage as the other members'.
    uint8_t storage_class = is_static && !member_class ? dsc_static : dsc_extern;
    record = new function_template_record{ctx->current_list, declared, {}, {}, null_source_position,
                                          parameters_before_defaults(declared), {}, nullptr,
                                          storage_class, {}, {}, member_class,
                                          bool(locator->name_flags & lnf_conversion_function), 0, nullptr, nullptr};
    if (record->conversion) conversion_templates_of_class[member_class].push_back(templ);
    if (member_class && is_class_template_instance(member_class)) {
      auto pattern = own_class_member_templates.find(position_key(templ->position));
      record->pattern = pattern == own_class_member_templates.end() ? nullptr : pattern->second;
    } else if (member_class && is_class_template_class(member_class)) {
      own_class_member_templates[position_key(templ->position)] = record;
    }
    record_of_template[templ] = record;
    templ->value.template_info->function_param_list = ctx->current_list;
  }
  keep_default_arguments(record, declared, ctx->current_list);
  template_symbol_supplement* supplement = templ->value.template_info;
  if (ctx->pack_parameter) supplement->flags |= tsf_has_pack;
  attach_template_entry_to_symbol(templ, supplement, ctx);
  // The definition's own parameter names are the ones its body uses.
  if (ctx->ended_by_body || !record->declaration.first) {
    record->params = ctx->current_list;
    record->prototype = declared;
    if (ctx->ended_by_body) record->definition_position = locator->position;
    keep_tokens(ctx, record);
    if (first_declared_friend) drop_friend_specifier(&record->declaration);
  }
  if (first_declared_friend) befriend_instances(record);
  ctx->declared_symbol = templ;
}

void member_template_definition_outside_class_template(template_decl_context* ctx, id_locator* locator,
                                                      symbol_entry* found) {
  auto* own_class = static_cast<type_entry*>(locator->qualifier);
  symbol_entry* templ = template_defined_outside(found, ctx->state.declared_type, own_class, ctx->current_list);
  if (!templ) {
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator->position, found);
    ctx->error_seen = true;
    return;
  }
  function_template_record* record = record_of(templ);
  if (record->body.first) {
    diag_with_symbol_and_position_at(ds_error, ec_already_defined, &locator->position, templ,
                                     &record->definition_position);
    ctx->error_seen = true;
    return;
  }
  // The instances' members read these tokens with these names: the inner header for the
  // template's own parameters, the outer one for the class's.
  record->params = ctx->current_list;
  record->outer_params = ctx->current_list->outer;
  record->definition_position = locator->position;
  keep_tokens(ctx, record);
  ctx->declared_symbol = templ;
}

bool is_member_function_template(const symbol_entry* templ) { return record_of(templ)->member_class; }

std::vector<symbol_entry*> class_conversion_templates(const type_entry* class_type) {
  auto found = conversion_templates_of_class.find(f_skip_typerefs(const_cast<type_entry*>(class_type)));
  return found == conversion_templates_of_class.end() ? std::vector<symbol_entry*>{} : found->second;
}

type_entry* conversion_template_instance_type(symbol_entry* templ, type_entry* target, template_arg_entry** deduced) {
  *deduced = deduce_conversion_template_args(templ, target);
  if (!*deduced) return nullptr;
  type_entry* type = function_template_instance_type(templ, *deduced);
  if (!type) {
    free_template_arg_list(*deduced);
    *deduced = nullptr;
  }
  return type;
}

bool function_template_takes_arguments(const symbol_entry* templ, size_t count) {
  const function_template_record* record = record_of(templ);
  routine_supplement* supplement = f_skip_typerefs(record->prototype)->routine.supplement;
  if (count < record->required_arguments) return false;
  return count <= routine_parameter_count(record->prototype) || (supplement->routine_flags & rf_ellipsis);
}

function_template_signature signature_of_function_template(const symbol_entry* templ) {
  const function_template_record* record = record_of(templ);
  return {record->params, record->prototype};
}

type_entry* function_template_instance_type(symbol_entry* templ, template_arg_entry* args) {
  function_template_record* record = record_of(templ);
  // A declaration whose own types call the template (`char (&g(T))[sizeof(g(T()))]`) would
  // substitute into itself without end: past the limit the template is no candidate, and the
  // substitutions below it finish with the other candidates.
  if (record->substitutions_in_progress > instance_depth_limit) return nullptr;
  ++record->substitutions_in_progress;
  instance_scope scope(templ, record, record->params, nullptr, args);
  diag_trial_state trial = begin_diag_trial();
  decl_parse_state state;
  func_info info;
  read_instance_declaration(record, &state, &info);
  bool failed = end_diag_trial(trial);
  scope.end();
  --record->substitutions_in_progress;
  if (failed || type_is_error(state.declared_type)) return nullptr;
  if (record->member_class) {
    bool is_static = !f_skip_typerefs(record->prototype)->routine.supplement->member_class_type;
    make_member_type(state.declared_type, record->member_class, is_static);
  }
  return state.declared_type;
}

namespace {

/* A local type (C++98) or a variable-length array may not be a template argument, deduced
   or written: 468 or 1660 where the instance is asked for, and the argument becomes the
   error type. Answers whether one was. */
bool refuse_local_type_arguments(template_arg_entry* args) {
  bool refused = false;
  for (template_arg_entry* arg = args; arg; arg = arg->next) {
    if (arg->kind != tak_type) continue;
    bool unnamed = false, variably_modified = false, vla = false;
    if (!template_arg_type_check(static_cast<type_entry*>(arg->value[0]), &unnamed, &variably_modified, &vla))
      continue;
    diag_at(ds_error, vla ? ec_vla_type_in_template_arg : ec_local_type_in_template_arg, &curr_token.start);
    arg->value[0] = cached_error_type();
    refused = true;
  }
  return refused;
}

}  // namespace

symbol_entry* function_template_instance(symbol_entry* templ, template_arg_entry* args, type_entry* type) {
  function_template_record* record = record_of(templ);
  refuse_local_type_arguments(args);
  uint32_t flags = arg_list_compare_flags(templ);
  for (const auto& [made_args, made] : record->instances) {
    if (!equiv_template_arg_lists(made_args, args, flags)) continue;
    free_template_arg_list(args);
    return made;
  }
  // The instance is entered in no scope: only the template is found by name, and a call that
  // chooses it reaches the instance through it.
  symbol_entry* symbol =
      make_symbol(record->member_class ? sk_member_function : sk_routine, templ->identifier, templ->position);
  routine_entry* routine = make_routine_entry(type, record->storage_class, linkage_list_depth(false));
  // The instances' external names are written from the template's prototype.
  if (!record->prototype_routine) record->prototype_routine = make_routine_entry(record->prototype, dsc_extern, -1);
  // A conversion's name is its result type's, the template's as written.
  if (record->conversion) routine->special_kind = record->prototype_routine->special_kind = rsk_conversion;
  routine->template_args = args;
  symbol->value.routine = routine;
  set_entry_source_corresp_outside_scopes(&routine->header, symbol);
  // Settled in the target's memories as a declared routine is.
  pa_check_routine_declaration(routine);
  // A member of the template's namespace or class, wherever the call is.
  const source_corresp& template_header = templ->value.template_info->il_template->header;
  if (record->member_class) {
    set_class_membership(symbol, &routine->header, record->member_class);
    set_member_access(routine->header, member_access_of(template_header));
  }
  symbol->parent = templ->parent;
  routine->header.parent_scope = template_header.parent_scope;
  record->instances.emplace_back(args, symbol);
  template_of_instance[routine] = templ;
  for (type_entry* class_type : record->befriending_classes) add_friend_routine(class_type, routine);
  return symbol;
}

void note_function_template_instance_used(routine_entry* routine) {
  auto found = template_of_instance.find(routine);
  if (found == template_of_instance.end()) not_built_yet("mark_routine_used: template instantiation");
  if (routine_use_marks(routine) & rum_defined) return;
  for (const used_instance& used : used_instances)
    if (used.routine == routine) return;
  if (instances_defined) not_built_yet("note_function_template_instance_used: instances first used after the unit's parse");
  if (defining_depth >= instance_depth_limit) {
    diag_with_symbol_at(ds_error, ec_runaway_recursive_instantiation, &curr_token.start, routine->header.symbol);
    return;
  }
  used_instances.push_back({routine, found->second, defining_depth + 1});
}

routine_entry* function_template_prototype_routine(const routine_entry* instance) {
  auto found = template_of_instance.find(instance);
  if (found == template_of_instance.end()) diag_internal_error("function_template_prototype_routine: no instance");
  return record_of(found->second)->prototype_routine;
}

symbol_entry* template_of_function_template_instance(const routine_entry* routine) {
  auto found = template_of_instance.find(routine);
  return found == template_of_instance.end() ? nullptr : found->second;
}

bool define_used_function_template_instances() {
  // A body may use further instances: they join the end of the list.
  size_t first = next_used_instance;
  for (; next_used_instance < used_instances.size(); ++next_used_instance) {
    used_instance used = used_instances[next_used_instance];
    defining_depth = used.depth;
    define_function_template_instance(used.routine, used.templ);
  }
  defining_depth = 0;
  return next_used_instance != first;
}

void end_function_template_instance_definitions() { instances_defined = true; }

void function_templates_init_for_translation_unit() {
  for (auto& entry : record_of_template) {
    release_token_cache(&entry.second->declaration);
    release_token_cache(&entry.second->body);
    delete entry.second;
  }
  record_of_template.clear();
  own_class_member_templates.clear();
  conversion_templates_of_class.clear();
  used_instances.clear();
  next_used_instance = 0;
  defining_depth = 0;
  template_of_instance.clear();
  instances_defined = false;
}

void read_function_template_instance_defaults(symbol_entry* templ, symbol_entry* instance, size_t from) {
  function_template_record* record = record_of(templ);
  routine_entry* routine = instance->value.routine;
  param_type_entry* param = f_skip_typerefs(routine->type)->routine.supplement->param_types;
  for (size_t position = 0; param; param = param->next, ++position) {
    if (position < from || param->default_arg) continue;
    auto [entry, params] = position < record->defaults.size() ? record->defaults[position]
                                                                : std::pair<default_arg_entry*, template_param_list*>{};
    if (!entry) diag_internal_error("read_function_template_instance_defaults: a parameter without a default");
    // A default whose reading needs itself again (a call of its own function leaving it to
    // the default) has no value.
    std::pair<routine_entry*, size_t> key{routine, position};
    if (std::find(defaults_being_read.begin(), defaults_being_read.end(), key) != defaults_being_read.end()) {
      diag_at(ds_error, ec_recursive_def_arg_instantiation, &curr_token.start);
      param->default_arg = make_error_node();
      continue;
    }
    defaults_being_read.push_back(key);
    instance_scope scope(templ, record, params, routine, routine->template_args);
    push_scope_of_kind(sk_prototype, -1, routine->type, nullptr);
    insert_token_cache_into_input(&entry->tokens, false);
    scan_cached_default_argument(param, nullptr);
    pop_scope();
    scope.end();
    defaults_being_read.pop_back();
  }
}
