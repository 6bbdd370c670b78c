#include "compiler_core/parser/tqf/templates/class_template_ids.h"

#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/templates/cached_template_scans.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/templates/class_template_instances.h"
#include "compiler_core/parser/tqf/templates/param_list_comparison.h"
#include "compiler_core/parser/tqf/templates/template_records.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

int32_t own_class_template_id_scopes = 0;

const uint16_t list_stops[] = {tok_greater, tok_rshift, tok_lbrace, tok_semicolon};

void raise_list_stops(int delta) {
  stop_token_set& stops = curr_stop_tokens();
  for (uint16_t code : list_stops) stops.counts[code] = uint8_t(stops.counts[code] + delta);
}

bool at_list_end() { return curr_token.code == tok_greater || curr_token.code == tok_rshift; }

/* The ">" that closes the list; a ">>" closes this list and the one around it. */
bool consume_list_end() {
  if (curr_token.code == tok_rshift) {
    if (!lexical_settings.right_angle_brackets) diag_at(ds_error, ec_exp_gt_not_shift_right, &curr_token.start);
    split_right_shift_token();
  }
  if (curr_token.code != tok_greater) return false;
  get_token();
  return true;
}

/* The end of a list read so far (`ok` without an error): its ">", reported when something
   else stands there; after an error the list is read past. False after an error. */
bool close_list(bool ok) {
  if (ok && !at_list_end()) {
    diag_at(ds_error, ec_exp_gt, &curr_token.start);
    ok = false;
  }
  if (!ok) skip_to_current_stop_tokens();
  raise_list_stops(-1);
  return consume_list_end() && ok;
}

void append_arg(template_arg_entry**& link, template_arg_entry* arg) {
  *link = arg;
  link = &arg->next;
}

/* An argument expected and not written (a "," or the list's end), reported. */
bool argument_missing() {
  if (!at_list_end() && curr_token.code != tok_comma) return false;
  diag_at(ds_error, ec_expected_template_arg, &curr_token.start);
  return true;
}

/* A type argument; false after an error. */
bool scan_type_argument(template_arg_entry**& link) {
  type_entry* type = scan_template_argument_type_name();
  if (type_is_error(type)) return false;
  template_arg_entry* arg = alloc_template_arg(tak_type);
  arg->value[0] = type;
  append_arg(link, arg);
  return true;
}

/* A constant expression for a nontype parameter, converted to the parameter's type. */
template_arg_entry* scan_nontype_argument(const template_param_entry* param) {
  if (param->rescan_declaration)
    not_built_yet("scan_class_template_id: nontype parameters whose type depends on other parameters");
  // The parameter's symbol holds the argument while an instance is scanned; its entry keeps its own.
  type_entry* type = static_cast<constant_entry*>(param->entity)->type;
  // A parameter, or an expression of parameters, is an argument like any other: each instance
  // scans it again with its own arguments.
  constant_entry* constant = scan_template_argument_expression(type);
  if (constant->kind == ck_error) return nullptr;
  template_arg_entry* arg = alloc_template_arg(tak_nontype);
  arg->value[0] = constant;
  return arg;
}

/* The name of a class template for a template template parameter, whose parameter list
   must be the parameter's (999). A parameter bound in an instance stands for its template. */
template_arg_entry* scan_template_argument_name(const template_param_entry* param) {
  source_position position = curr_token.start;
  symbol_entry* templ = scan_template_template_argument();
  if (!templ) return nullptr;
  template_symbol_supplement* supplement = templ->value.template_info;
  if (supplement->class_flags & tscf_template_template_param) templ = supplement->canonical_symbol;
  template_symbol_supplement* expected = param->symbol->value.template_info;
  if (!equivalent_template_param_lists(expected->param_list->first, templ->value.template_info->param_list->first,
                                       false, plc_skip_level, &position, ds_error)) {
    diag_with_symbols_at(ds_error, ec_not_compatible_with_templ_templ_param, &position, templ, param->symbol);
    return nullptr;
  }
  template_arg_entry* arg = alloc_template_arg(tak_template);
  arg->value[0] = templ->value.template_info->il_template;
  return arg;
}

/* One written argument for `param`; false after an error. */
bool scan_argument(const template_param_entry* param, template_arg_entry**& link) {
  if (param_is_pack(param)) not_built_yet("scan_class_template_id: parameter packs");
  if (argument_missing()) return false;
  if (param->symbol->kind == sk_class_template) {
    template_arg_entry* arg = scan_template_argument_name(param);
    if (arg) append_arg(link, arg);
    return arg != nullptr;
  }
  if (param->symbol->kind == sk_constant) {
    template_arg_entry* arg = scan_nontype_argument(param);
    if (arg) append_arg(link, arg);
    return arg != nullptr;
  }
  return scan_type_argument(link);
}

/* A default written in terms of earlier parameters: its tokens scanned again with the
   template's parameters bound to the arguments before it (`args`); null after an error. */
template_arg_entry* substituted_default(symbol_entry* templ, const template_param_entry* param,
                                        template_arg_entry* args) {
  instantiation_record* record = class_param_record(param->default_tokens.list);
  push_template_instantiation_scope(record, nullptr, nullptr, nullptr, templ, args, false, 0);
  rescan_cached_tokens(const_cast<token_cache*>(&param->default_tokens.cache));
  template_arg_entry* arg = nullptr;
  if (param->symbol->kind == sk_constant) {
    arg = scan_nontype_argument(param);
    expect_end_of_cached_tokens();
  } else if (type_entry* type = scan_cached_type_id(); !type_is_error(type)) {
    arg = alloc_template_arg(tak_type);
    arg->value[0] = type;
  }
  pop_template_instantiation_scope();
  free_instantiation_record(record);
  return arg;
}

/* The defaults of the parameters no argument was written for, after the written ones (`args`);
   false after an error. */
bool take_defaults(symbol_entry* templ, const template_param_entry* param, template_arg_entry* args,
                   template_arg_entry**& link, const source_position& position) {
  for (; param; param = param->next) {
    if (param_is_pack(param)) not_built_yet("scan_class_template_id: parameter packs");
    if (!(param->flags & tpf_has_default)) {
      diag_with_symbol_at(ds_error, ec_too_few_template_args, &position, templ);
      return false;
    }
    if (param->flags & tpf_default_as_tokens) {
      template_arg_entry* arg = substituted_default(templ, param, args);
      if (!arg) return false;
      append_arg(link, arg);
      if (!args) args = arg;
      continue;
    }
    bool nontype = param->symbol->kind == sk_constant;
    if (!nontype && param->symbol->kind != sk_type)
      not_built_yet("scan_class_template_id: defaults of template template parameters");
    template_arg_entry* arg = alloc_template_arg(nontype ? tak_nontype : tak_type);
    arg->value[0] = param->default_value;
    append_arg(link, arg);
    if (!args) args = arg;
  }
  return true;
}

/* From "<" through ">": the argument list, or null after an error (the list is read past). */
template_arg_entry* scan_class_template_args(symbol_entry* templ, const source_position& position) {
  get_token();
  raise_list_stops(1);
  template_arg_entry* args = nullptr;
  template_arg_entry** link = &args;
  bool ok = true;
  const template_param_entry* param = templ->value.template_info->param_list->first;
  if (!at_list_end()) {
    for (;; param = param->next) {
      if (!param) {
        diag_with_symbol_at(ds_error, ec_too_many_template_args, &position, templ);
        ok = false;
        break;
      }
      ++curr_stop_tokens().counts[tok_comma];
      ok = scan_argument(param, link);
      --curr_stop_tokens().counts[tok_comma];
      if (!ok || curr_token.code != tok_comma) break;
      get_token();
    }
    if (param) param = param->next;
  }
  if (ok) ok = take_defaults(templ, param, args, link, position);
  if (close_list(ok)) return args;
  free_template_arg_list(args);
  return nullptr;
}

/* Whether the prototype class of `templ` is being read from its kept definition. */
bool definition_being_read(const symbol_entry* templ) {
  const template_symbol_supplement* supplement = templ->value.template_info;
  // An alias template's prototype is a typedef: an alias names no class of its own.
  if (supplement->class_flags & tscf_alias_template) return false;
  const symbol_entry* prototype = supplement->prototype_symbol;
  return prototype && prototype->word2.class_info->being_instantiated;
}

symbol_entry* scan_template_id(id_locator* locator, bool declares_specialization) {
  id_locator probe = *locator;
  symbol_entry* templ = lookup_locator_in_scopes(&probe, 0);
  // Inside its template (or a class derived from an instance) the name is the class's own;
  // written with the template's own parameters it names the template's own definition. So it
  // does in the class head, before the class's scope (and with it the class's own name) opens.
  bool injected = templ && is_injected_class_name(templ);
  templ = class_template_named_by(templ);
  if (!templ || templ->kind != sk_class_template)
    diag_internal_error("scan_class_template_id: not a class template");
  injected = injected || own_class_template_id_scopes > 0 || definition_being_read(templ);
  source_position position = locator->position;
  get_token();
  template_arg_entry* args = nullptr;
  // A template named through a dependent class has no parameters to check the list against.
  if (templ->value.template_info->flags & tsf_dependent_name) {
    // The list may be empty: the template's parameters may all have defaults.
    if (!scan_function_template_args(&args)) return nullptr;
  } else {
    args = scan_class_template_args(templ, position);
    if (!args) return nullptr;
  }
  symbol_entry* instance =
      find_or_make_class_template_instance(templ, &args, injected || declares_specialization, nullptr);
  // A qualifier's members are looked up in it: the instance is defined first.
  if (curr_token.code == tok_colon_colon) f_instantiate_template_class(instance->value.type);
  return instance;
}

/* One argument written for a function template: a type where a type-id begins, else a value.
   The name may stand for several templates, so a value keeps its own type here; each template
   converts it to its parameter's. */
bool scan_explicit_argument(template_arg_entry**& link) {
  if (argument_missing()) return false;
  if (begins_declaration(bdo_type_id | bdo_template_argument)) return scan_type_argument(link);
  constant_entry* constant = scan_template_argument_expression(nullptr);
  if (constant->kind == ck_error) return false;
  template_arg_entry* arg = alloc_template_arg(tak_nontype);
  arg->value[0] = constant;
  append_arg(link, arg);
  return true;
}

}  // namespace

bool scan_function_template_args(template_arg_entry** args) {
  get_token();
  raise_list_stops(1);
  *args = nullptr;
  template_arg_entry** link = args;
  bool ok = true;
  while (ok && !at_list_end()) {
    ++curr_stop_tokens().counts[tok_comma];
    ok = scan_explicit_argument(link);
    --curr_stop_tokens().counts[tok_comma];
    if (!ok || curr_token.code != tok_comma) break;
    get_token();
  }
  if (close_list(ok)) return true;
  free_template_arg_list(*args);
  *args = nullptr;
  return false;
}

symbol_entry* scan_class_template_id(id_locator* locator) { return scan_template_id(locator, false); }

symbol_entry* scan_specialized_class_template_id(id_locator* locator) { return scan_template_id(locator, true); }

own_class_template_ids::own_class_template_ids() { ++own_class_template_id_scopes; }

own_class_template_ids::~own_class_template_ids() { --own_class_template_id_scopes; }
